#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QDialog;
class QFileDialog;
class QPrinter;
class QWidget;

namespace varnholt {

// Every dialog that a command shows goes through here, so that tests can answer them.
class Dialogs
{
public:
    Dialogs() = default;
    virtual ~Dialogs();
    Dialogs(const Dialogs &) = delete;
    Dialogs &operator=(const Dialogs &) = delete;

    // An existing file to open, or empty when cancelled.
    virtual QString openFileName(QWidget *parent);
    // Configurations to import: several files, or one folder; empty when cancelled.
    virtual QStringList importPaths(QWidget *parent, bool folder);
    // Where to save, starting at suggestedPath, or empty when cancelled.
    virtual QString saveFileName(QWidget *parent, const QString &suggestedPath);
    // Lets the user choose the printer and page; true when accepted.
    virtual bool printSetup(QWidget *parent, QPrinter *printer);
    // Asks before printing on printer; true when accepted.
    virtual bool print(QWidget *parent, QPrinter *printer);
    // Shows pages side by side (1 or 2), drawn by paint; returns how many the user left shown.
    virtual int printPreview(QWidget *parent, QPrinter *printer, int pages,
                             const std::function<void(QPrinter *)> &paint);
    // A failure the user must know of.
    virtual void warning(QWidget *parent, const QString &text);
    // Any other modal dialog (About): its result.
    virtual int exec(QDialog &dialog);
    // A dialog that does not hold the program while it waits (a sign-in question): shown in
    // front; it tells its end through its own signals.
    virtual void show(QDialog &dialog);

private:
    // Made at the first Open and kept: a new dialog each time brings new icons, whose scaled
    // copies pile up in Qt's pixmap cache (up to its 10 MB). A child of its parent, so it goes
    // with the window.
    QPointer<QFileDialog> m_open;
};

} // namespace varnholt
