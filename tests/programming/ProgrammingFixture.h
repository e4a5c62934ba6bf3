#pragma once
// The chip operations' test ground: an App, the recording doubles, an editor window double with
// a code explorer that keeps a real tree, and the stand-in compiler linked into the program
// folder's compiler_mac.

#include "FileContents.h"
#include "TestSupport.h"
#include "app/App.h"
#include "app/CrossPlatform.h"
#include "programming/KovrinEditorHost.h"
#include "programming/KovrinExplorer.h"
#include "programming/KovrinGlobals.h"
#include "programming/KovrinHooks.h"
#include "programming/ProcessRunner.h"

#include <QDir>
#include <QFile>
#include <QObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

// Readable failure output for texts.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace ostrel::test
{

// A code explorer with the tree semantics the reader relies on; dump() lists every node as
// "path<TAB>tag", depth first, in the order the nodes were made.
class RecordingExplorer : public KovrinExplorer
{
public:
    // The key is fixed when the node is made and is what addNode() follows; the label is what
    // relabelVariable() changes and dump() prints. After b1 becomes "counter (b1)", the path
    // Variables/w0/b1/bit8 therefore still leads below the renamed node.
    struct Node {
        QString key;
        QString label;
        QVariant tag;
        std::vector<std::unique_ptr<Node>> children;
    };

    // The nodes go, but the counters stay, so they add up over several reads. The flag is only
    // recorded, as this double has no open or closed states.
    void clear(bool forgetStates) override
    {
        root.children.clear();
        ++clears;
        forgotStates = forgetStates;
    }
    void setHeadingIndex(int column) override { headingIndex = column; }
    // Walks the path from the root and makes the nodes it lacks. Folders made on the way keep an
    // empty tag; only the last node gets the given one. Adding an existing path makes no second
    // node but replaces its tag. A slash inside a name splits it too: "Constants/a/b = 1" gives a
    // folder "a" holding "b = 1".
    void addNode(const QString &path, const QVariant &tag) override
    {
        Node *node = &root;
        for (const QString &raw : path.split(u'/')) {
            const QString element = raw.trimmed();
            Node *next = nullptr;
            for (auto &child : node->children)
                if (child->key == element)
                    next = child.get();
            if (!next) {
                node->children.push_back(std::make_unique<Node>());
                next = node->children.back().get();
                next->key = next->label = element;
            }
            node = next;
        }
        node->tag = tag;
    }
    // Searches only below the Variables folder and by the present label, so a node that was
    // renamed is no longer found under its old name. False means nothing was changed, including
    // when there is no such folder yet.
    bool relabelVariable(const QString &label, const QString &newLabel,
                         const QVariant &tag) override
    {
        for (auto &child : root.children)
            if (child->key == u"Variables")
                if (Node *found = named(*child, label)) {
                    found->label = newLabel;
                    found->tag = tag;
                    return true;
                }
        return false;
    }
    void display() override { ++displays; }
    void expandAll() override { ++expands; }
    void FlushedCodeExplorer() override { ++flushes; }

    QStringList dump() const
    {
        QStringList lines;
        dumpInto(root, QString(), lines);
        return lines;
    }

    Node root;
    int clears = 0;
    // This value and the 99 below differ from what a read should leave (false and -1), so a test
    // notices when the call was not made.
    bool forgotStates = true;
    int headingIndex = 99;
    int displays = 0;
    int expands = 0;
    int flushes = 0;

private:
    // Looks at a child, then at all that lies below it, before the next sibling, and returns the
    // first match. The start node itself is not compared.
    static Node *named(Node &start, const QString &label)
    {
        for (auto &child : start.children) {
            if (child->label.compare(label, Qt::CaseInsensitive) == 0)
                return child.get();
            if (Node *found = named(*child, label))
                return found;
        }
        return nullptr;
    }
    static void dumpInto(const Node &node, const QString &prefix, QStringList &lines)
    {
        for (const auto &child : node.children) {
            const QString path = prefix.isEmpty() ? child->label : prefix + u'/' + child->label;
            lines << path + u'\t' + child->tag.toString();
            dumpInto(*child, path, lines);
        }
    }
};

// Stores what the code under test sets and records the calls it makes. The explorer is a member,
// so the pointer handed out is valid only while the editor lives.
class FakeEditor : public QObject, public KovrinEditorHost
{
public:
    QObject *hostObject() override { return this; }
    QString Text() const override { return text; }
    void SelectErrorLine(int line) override { selectedLines << line; }
    bool GroupExplorerVariables() const override { return group; }
    KovrinExplorer *CodeExplorer() override { return &explorer; }
    void RefreshLabelStrip() override { ++stripRefreshes; }
    LabelDictPtr labelDict() const override { return labels; }
    void setLabelDict(LabelDictPtr dict) override { labels = std::move(dict); }
    VarNameListPtr varNameList() const override { return names; }
    void setVarNameList(VarNameListPtr list) override { names = std::move(list); }
    QString callbackProgram() const override { return callback; }
    void setCallbackProgram(const QString &program) override { callback = program; }

    QString text;
    QList<int> selectedLines;
    bool group = false;
    RecordingExplorer explorer;
    int stripRefreshes = 0;
    LabelDictPtr labels;
    VarNameListPtr names;
    QString callback;
};

class ProgrammingTest : public ::testing::Test
{
protected:
    // Runs after the members are built, so the scratch paths exist, and before SetUp(), so derived
    // fixtures can override SetUp() without calling a base version.
    ProgrammingTest()
    {
        Kovrin::resetGlobals();
        Kovrin::setDownloadStage({});
        Kovrin::setHashKovrinChange({});
        Kovrin::setProcessTimeoutMs(20000);
        CrossPlatform::RemoveTemporaryFiles();
        app.useKovrinType = QStringLiteral("08G2");
        app.usePortName = QStringLiteral("A1");
        app.useMacPortNamePrefix = QStringLiteral("/dev/tty.usbserial-");
        qputenv("OSTREL_FAKE_LOG", QFile::encodeName(scratch.filePath("fake.log")));
        qputenv("OSTREL_FAKE_SCENARIO", QFile::encodeName(scratch.filePath("scenario")));
    }
    ~ProgrammingTest() override
    {
        qunsetenv("OSTREL_FAKE_LOG");
        qunsetenv("OSTREL_FAKE_SCENARIO");
        Kovrin::setDownloadStage({});
        Kovrin::setHashKovrinChange({});
        Kovrin::setProcessTimeoutMs(60000);
        CrossPlatform::RemoveTemporaryFiles();
    }

    // The stand-in compiler as compiler_mac/<name>.
    void installCompiler(const QString &name = QStringLiteral("kovrin08g2"))
    {
        QDir().mkpath(doubles.inProgram("compiler_mac"));
        // Makes a symbolic link. A name that is already taken is left as it was, since
        // QFile::link() does not overwrite.
        QFile::link(QStringLiteral(OSTREL_FAKECOMPILER), doubles.inProgram("compiler_mac/" + name));
    }
    // The stand-in under another name in the scratch folder, as a pre-processor.
    QString installPreProcessor()
    {
        const QString path = scratch.filePath("preprocess");
        QFile::link(QStringLiteral(OSTREL_FAKECOMPILER), path);
        return path;
    }
    // Each call replaces the former scenario. The file is closed on return, so a process started
    // afterwards reads the whole text.
    void scenario(const QString &lines)
    {
        QFile file(scratch.filePath("scenario"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(lines.toUtf8());
    }
    // The log's lines that begin with key (without the key and its tab).
    QStringList logged(const QString &key) const
    {
        // Collects the matches of all runs so far, oldest first, as nothing here empties the log.
        // For the key "pid" the line "pid", tab, "123" gives "123"; tabs later in the line are
        // kept.
        QStringList found;
        const QString log = QString::fromUtf8(readFile(scratch.filePath("fake.log")));
        for (const QString &line : log.split(u'\n'))
            if (line.startsWith(key + u'\t'))
                found << line.mid(key.size() + 1);
        return found;
    }
    // The run's private temporary folder and what is in it.
    static QString runFolder()
    {
        return CrossPlatform::File(QStringLiteral("temporary"), QStringLiteral(".bas"))
            .absolutePath();
    }
    static QStringList runFolderEntries()
    {
        // Hidden files count as well, so an empty list means that nothing at all was left behind.
        return QDir(runFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }
    static QString basPath()
    {
        return CrossPlatform::File(QStringLiteral("temporary"), QStringLiteral(".bas"))
            .absoluteFilePath();
    }

    // Members are built in this order and destroyed in reverse, so the App lives entirely within
    // the lifetime of the doubles.
    FreshDoubles doubles;
    App app;
    QTemporaryDir scratch;
    FakeEditor editor;
};

} // namespace ostrel::test
