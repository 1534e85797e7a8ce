#include "TestDocument.h"

#include "gui/framework/ChildFrame.h"
#include "core/framework/StandardCommands.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace varnholt::test {

TestDocument::TestDocument()
{
    // Answered by the document, as the connection document answers them.
    bindCommand(cmd::FileClose, [this] { closeDocument(); });
    bindCommand(cmd::FileSave, [] {});
}

bool TestDocument::onOpenDocument(const QString &path)
{
    opened.append(path);
    return !path.contains(QLatin1String("fail"));
}

TestView::TestView(Document *document)
    : View(document)
{
    // Answered by the view, as the message pane answers them.
    bindCommand(cmd::FilePrint, [] {});
    bindCommand(cmd::FilePrintDirect, [] {});
    bindCommand(cmd::FilePrintPreview, [] {});
}

DocTemplate testTemplate()
{
    return DocTemplate{[] { return new TestDocument; }, [] { return new ChildFrame; },
                       [](Document *doc) { return new TestView(doc); }, QIcon()};
}

QString makeFile(const QString &dir, const QString &name)
{
    QFile file(QDir(dir).filePath(name));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    return QFileInfo(file).canonicalFilePath();
}

} // namespace varnholt::test
