#include "gui/framework/Dialogs.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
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

int Dialogs::printPreview(QWidget *parent, QPrinter *printer, int pages, const std::function<void(QPrinter *)> &paint)
{
    QPrintPreviewDialog dialog(printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print Preview"));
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
