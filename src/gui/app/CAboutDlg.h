#pragma once

#include <QDialog>

namespace varnholt {

// The About box: the program's icon, name and version, and an OK button.
class CAboutDlg final : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CAboutDlg)

public:
    explicit CAboutDlg(QWidget *parent = nullptr);
    ~CAboutDlg() override;

    // Dialog units to pixels for a font: horizontal units are a quarter of the font's
    // average character width, vertical units an eighth of its height.
    static QRect toPixels(const QRect &dialogUnits, const QFont &font);
};

} // namespace varnholt
