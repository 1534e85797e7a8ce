#pragma once

#include "clientconfig/ConfigParser.h"

#include <string>
#include <vector>

namespace varnholt::clientconfig {

// One option a line, in our own quoting; an inline block as <tag>, its body, </tag>.
std::string write(const std::vector<Directive>& kept);

// The line (or for an inline block, the lines) that write() makes of one directive.
std::string writeDirective(const Directive& directive);

} // namespace varnholt::clientconfig
