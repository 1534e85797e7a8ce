#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace varnholt::clientconfig {

// How the allow-list treats an option's arguments.
enum class ArgumentRule {
    // Text the client reads as numbers, names, addresses or keywords, never as a file or program.
    Plain,
    // The first argument names a file (read with the user's rights and put inline) unless the
    // option is an inline block; the other arguments are plain.
    File,
    // Checked by its own rule in the allow-list.
    Own,
};

struct ClientOption
{
    std::string_view name;
    std::size_t minArguments = 0;
    std::size_t maxArguments = 0;
    ArgumentRule rule = ArgumentRule::Plain;
    // The client takes it inside a <connection> block.
    bool inConnection = false;
    // The client takes it as an inline block.
    bool inlineBlock = false;
};

// The client options that a user's configuration may have; nullopt for every other name.
std::optional<ClientOption> allowedClientOption(std::string_view name);

// Why an option off the list is refused, in one short sentence.
std::string_view refusalReason(std::string_view name);

} // namespace varnholt::clientconfig
