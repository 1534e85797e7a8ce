#pragma once

#include <QMimeData>
#include <QPointer>

namespace varnholt {

class CVarnholtView;

// A pane's selection, handed to other programs only when they ask for it (the primary
// selection of X11): selecting all of a large log costs nothing until someone pastes it.
class SelectionMimeData final : public QMimeData
{
public:
    explicit SelectionMimeData(const CVarnholtView *view);

    QStringList formats() const override;

protected:
    QVariant retrieveData(const QString &mimeType, QMetaType type) const override;

private:
    QPointer<const CVarnholtView> m_view;
};

} // namespace varnholt
