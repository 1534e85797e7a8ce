#include "gui/framework/Dialogs.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

namespace varnholt {

Dialogs::~Dialogs() = default;

QString Dialogs::openFileName(QWidget *parent)
{
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Open"), QString(), QStringLiteral("All Files (*)"));
}

QString Dialogs::saveFileName(QWidget *parent, const QString &suggestedPath)
{
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Save As"), suggestedPath,
                                        QStringLiteral("Log Files (*.log);;All Files (*)"));
}

bool Dialogs::printSetup(QWidget *parent, QPrinter *printer)
{
    QPrintDialog dialog(printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print Setup"));
    // Setting up prints nothing; the accepting button says so.
    if (auto *buttons = dialog.findChild<QDialogButtonBox *>()) {
        if (QPushButton *ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    }
    return dialog.exec() == QDialog::Accepted;
}

bool Dialogs::print(QWidget *parent, QPrinter *printer)
{
    QPrintDialog dialog(printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void Dialogs::warning(QWidget *parent, const QString &text)
{
    QMessageBox::warning(parent, QStringLiteral("Varnholt"), text);
}

int Dialogs::exec(QDialog &dialog)
{
    return dialog.exec();
}

} // namespace varnholt
