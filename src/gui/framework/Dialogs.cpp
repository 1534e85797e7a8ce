#include "gui/framework/Dialogs.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

namespace varnholt {

Dialogs::~Dialogs()
{
    delete m_open;
}

QString Dialogs::openFileName(QWidget *parent)
{
    if (!m_open) {
        m_open = new QFileDialog(parent, QCoreApplication::translate("Dialogs", "Open"), QString(),
                             QCoreApplication::translate("Dialogs", "All Files (*)"));
        m_open->setFileMode(QFileDialog::ExistingFile);
    } else if (m_open->parentWidget() != parent) {
        m_open->setParent(parent, m_open->windowFlags());
    }
    const bool accepted = m_open->exec() == QDialog::Accepted;
    const QString path = accepted ? m_open->selectedFiles().value(0) : QString();
    // Left as a new dialog would be: no name in it and no undo history of the typing (setText()
    // drops it, clear() adds to it), and no list of completions, a window of its own that would
    // stay up and hold the keyboard.
    if (auto *name = m_open->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        name->setText(QString());
    for (QCompleter *completer : m_open->findChildren<QCompleter *>())
        completer->popup()->hide();
    return path;
}

QStringList Dialogs::importPaths(QWidget *parent, bool folder)
{
    if (folder) {
        const QString path = QFileDialog::getExistingDirectory(parent, QCoreApplication::translate("Dialogs", "Import Folder"));
        return path.isEmpty() ? QStringList() : QStringList{path};
    }
    return QFileDialog::getOpenFileNames(parent, QCoreApplication::translate("Dialogs", "Import"), QString(),
                                         QCoreApplication::translate("Dialogs", "Configurations (*.ovpn *.conf);;All Files (*)"));
}

QString Dialogs::saveFileName(QWidget *parent, const QString &suggestedPath)
{
    return QFileDialog::getSaveFileName(parent, QCoreApplication::translate("Dialogs", "Save As"), suggestedPath,
                                        QCoreApplication::translate("Dialogs", "Log Files (*.log);;All Files (*)"));
}

bool Dialogs::printSetup(QWidget *parent, QPrinter *printer)
{
    QPrintDialog dialog(printer, parent);
    dialog.setWindowTitle(QCoreApplication::translate("Dialogs", "Print Setup"));
    // Setting up prints nothing; the accepting button says so.
    if (auto *buttons = dialog.findChild<QDialogButtonBox *>()) {
        if (QPushButton *ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QCoreApplication::translate("Dialogs", "OK"));
    }
    return dialog.exec() == QDialog::Accepted;
}

bool Dialogs::print(QWidget *parent, QPrinter *printer)
{
    QPrintDialog dialog(printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

int Dialogs::printPreview(QWidget *parent, QPrinter *printer, int pages, const std::function<void(QPrinter *)> &paint)
{
    QPrintPreviewDialog dialog(printer, parent);
    dialog.setWindowTitle(QCoreApplication::translate("Dialogs", "Print Preview"));
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, paint);
    // The dialog offers no other way to choose its view mode than the widget it holds.
    auto *preview = dialog.findChild<QPrintPreviewWidget *>();
    if (!preview)
        return pages;
    preview->setViewMode(pages == 2 ? QPrintPreviewWidget::FacingPagesView : QPrintPreviewWidget::SinglePageView);
    dialog.exec();
    return preview->viewMode() == QPrintPreviewWidget::FacingPagesView ? 2 : 1;
}

void Dialogs::warning(QWidget *parent, const QString &text)
{
    // The text may name a file of the user's choosing: shown as written, never taken for markup.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Varnholt"), text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void Dialogs::show(QDialog &dialog)
{
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

int Dialogs::exec(QDialog &dialog)
{
    return dialog.exec();
}

} // namespace varnholt
