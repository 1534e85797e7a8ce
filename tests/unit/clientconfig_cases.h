#pragma once

#include <QByteArrayList>
#include <QList>
#include <QMap>

#include <vector>

// The configurations that the root helper's reading is tested on: the unit test
// checks each against the library, and the root test runs each through the real
// helper and client (write_clientconfig_cases writes them out for it), so that
// both read the same cases.
namespace varnholt::test {

// A file's name as the configuration writes it, and its content.
using Files = QMap<QByteArray, QByteArray>;

// The keys and certificates that the providers' configurations carry: short
// stand-ins for the unit test, real ones made by the root test, which connects
// with them.
struct KeyMaterial
{
    QByteArray ca;
    QByteArray certificate;
    QByteArray privateKey;
    QByteArray staticKey; // tls-auth
    QByteArray tlsCryptKey;
    QByteArray tlsCryptV2Key;
    QByteArray pkcs12;
    QByteArray crl;
};
KeyMaterial placeholderMaterial();

// A configuration that passes: what the client is given, and the lines of the
// notes on options left out.
struct ProviderCase
{
    const char *name;
    QByteArray text;
    Files files;
    QByteArray written;
    QList<int> noteLines;
};
std::vector<ProviderCase> providerCases(const KeyMaterial& material);

// A configuration that is refused, with each refusal as "LINE: option".
struct HostileCase
{
    const char *name;
    QByteArray text;
    Files files;
    QByteArrayList refusals;
};
std::vector<HostileCase> hostileCases();

// A configuration that the client would read otherwise than the helper can:
// refused on one line, naming the option there.
struct UnsafeCase
{
    const char *name;
    QByteArray text;
    int line;
    QByteArray option;
};
std::vector<UnsafeCase> unsafeReadingCases();

} // namespace varnholt::test
