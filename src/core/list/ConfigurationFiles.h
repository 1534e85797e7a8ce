#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace varnholt {

// What a configuration says of the files it needs and of its server, read as the openvpn 2.6
// client reads it (clientconfig::parse), for copying it with its files.
namespace ConfigurationFiles {

struct NamedFile
{
    QString option;
    // As written: relative to the configuration's folder, or absolute.
    QString path;
    // A folder of files (capath, crl-verify DIR dir) rather than one file.
    bool folder = false;
};

struct Reading
{
    // Whether the text is a client configuration at all: it names a server.
    bool isConfiguration = false;
    // The first remote's host, with its port when the line gives one.
    QString server;
    QList<NamedFile> files;
    // Why the client could not read it as this program does, when it is no configuration:
    // the first of the reader's problems, with its line.
    QString problem;
};

Reading read(const QByteArray &text);

} // namespace ConfigurationFiles

} // namespace varnholt
