#include "navigation/FindWindow.h"

#include "app/App.h"
#include "app/Foreign.h"
#include "document/LineManager.h"
#include "document/TextLine.h"
#include "editfield/CodeEditField.h"
#include "navigation/Replace_Menubar.h"
#include "platformgui/Beep.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace
{

QPointer<FindWindow> &instance()
{
    static QPointer<FindWindow> window;
    return window;
}

template <class T> T *placed(QWidget *parent, const char *name, int left, int top, int width,
                             int height)
{
    auto *control = new T(parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(left, top, width, height);
    return control;
}

QComboBox *historyBox(QWidget *parent, const char *name, int top)
{
    auto *box = placed<QComboBox>(parent, name, 123, top, 384, 20);
    box->setEditable(true);
    // The list is a history to pick from: no completion while typing, and Return adds
    // nothing to it.
    box->setCompleter(nullptr);
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}

QPushButton *commandButton(QWidget *parent, const char *name, int left)
{
    auto *button = placed<QPushButton>(parent, name, left, 154, 120, 32);
    button->setAutoDefault(false);
    return button;
}

QLabel *rightAligned(QWidget *parent, const char *name, int left, int top, int width)
{
    auto *label = placed<QLabel>(parent, name, left, top, width, 20);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// One text holds the controls at their places; the menu bar stands above it.
QWidget *contentOf(QDialog *window)
{
    auto *content = new QWidget(window);
    content->setObjectName(QStringLiteral("content"));
    content->setFixedSize(547, 206);
    return content;
}

// Holds the line table's search for its longest line until the last replacement is made,
// on every way out.
struct LongestRescanHeld {
    LineManager &lines;
    explicit LongestRescanHeld(LineManager &l) : lines(l) { lines.setLongestRescanHeld(true); }
    ~LongestRescanHeld() { lines.setLongestRescanHeld(false); }
};

} // namespace

FindWindow::FindWindow(QWidget *parent)
    : QDialog(parent), menuBar(new QMenuBar(this)),
      lblFind(rightAligned(contentOf(this), "lblFind", 18, 14, 100)),
      lblReplaceWith(rightAligned(lblFind->parentWidget(), "lblReplaceWith", 18, 46, 100)),
      txtToFind(historyBox(lblFind->parentWidget(), "txtToFind", 15)),
      txtToReplace(historyBox(lblFind->parentWidget(), "txtToReplace", 47)),
      ignoreCase(placed<QCheckBox>(lblFind->parentWidget(), "ignoreCase", 123, 79, 156, 20)),
      wrapAround(placed<QCheckBox>(lblFind->parentWidget(), "wrapAround", 284, 78, 217, 20)),
      btnReplaceAll(commandButton(lblFind->parentWidget(), "btnReplaceAll", 18)),
      btnReplace(commandButton(lblFind->parentWidget(), "btnReplace", 150)),
      btnReplaceAndFind(commandButton(lblFind->parentWidget(), "btnReplaceAndFind", 282)),
      btnNext(commandButton(lblFind->parentWidget(), "btnNext", 414)),
      results(rightAligned(lblFind->parentWidget(), "results", 284, 110, 223))
{
    setObjectName(QStringLiteral("FindWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    menuBar->setObjectName(QStringLiteral("Replace_Menubar"));
    // Outside a Mac the menu bar stands in the window, above the controls.
    menuBar->setNativeMenuBar(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menuBar);
    layout->addWidget(lblFind->parentWidget());
    layout->setSizeConstraint(QLayout::SetFixedSize);

    ignoreCase->setChecked(true);
    wrapAround->setChecked(true);
    btnNext->setDefault(true);
    QPalette grey = results->palette();
    grey.setColor(QPalette::WindowText, QColor(0x88, 0x88, 0x88));
    results->setPalette(grey);

    // The tab order is the order of creation; the labels take no focus.
    connect(btnReplaceAll, &QPushButton::clicked, this, [this] { btnReplaceAll_Action(); });
    connect(btnReplace, &QPushButton::clicked, this, [this] { btnReplace_Action(); });
    connect(btnReplaceAndFind, &QPushButton::clicked, this,
            [this] { btnReplaceAndFind_Action(); });
    connect(btnNext, &QPushButton::clicked, this, [this] { btnNext_Action(); });
}

// ---- The shared window -------------------------------------------------------------------

FindWindow *FindWindow::shared()
{
    if (!instance()) {
        instance() = new FindWindow();
        instance()->Event_Open();
        instance()->show();
    }
    return instance();
}

FindWindow *FindWindow::existing()
{
    return instance();
}

void FindWindow::showFind()
{
    FindWindow *window = shared();
    window->show();
    window->raise();
    window->activateWindow();
}

void FindWindow::closeForLastEditor()
{
    if (!theApp().formFindIsOpen)
        return;
    theApp().formFindIsOpen = false;
    if (FindWindow *window = instance())
        window->close();
}

void FindWindow::closeForQuit()
{
    if (FindWindow *window = instance()) {
        window->mQuitting = true;
        window->close();
    }
}

// ---- Events --------------------------------------------------------------------------------

void FindWindow::Event_Open()
{
    App_Foreign();
    theApp().formFindIsOpen = true;
    findTerms.clear();
    replaceTerms.clear();
    menuBar->clear();
    menuBar->addMenu(Replace_Menubar::shared().EditMenu);
    menuBar->show();
}

bool FindWindow::Event_CancelClose(bool appQuitting)
{
    if (!theApp().formFindIsOpen)
        return false;
    hide();
    return !appQuitting;
}

void FindWindow::Event_Close()
{
    theApp().formFindIsOpen = false;
    // Deleted later: from now on the accessor makes a new window.
    if (instance() == this)
        instance() = nullptr;
}

void FindWindow::closeEvent(QCloseEvent *event)
{
    // QDialog's own close handling would reject(), which comes back here.
    if (Event_CancelClose(mQuitting)) {
        event->ignore();
        return;
    }
    event->accept();
    Event_Close();
}

void FindWindow::reject()
{
    close();
}

void FindWindow::App_Foreign()
{
    setWindowTitle(Foreign::Foreign(11348, QStringLiteral("Find")));
    lblFind->setText(Foreign::Foreign(11678, QStringLiteral("Find:")));
    lblReplaceWith->setText(Foreign::Foreign(2032, QStringLiteral("Replace With:")));
    ignoreCase->setText(Foreign::Foreign(11679, QStringLiteral("Ignore Case")));
    wrapAround->setText(Foreign::Foreign(11680, QStringLiteral("Wrap Around")));
    const auto caption = [](QPushButton *button, int id, const char *text, int tagId,
                            const char *tag) {
        button->setText(Foreign::Foreign(id, QLatin1String(text)));
        button->setToolTip(Foreign::Foreign(tagId, QLatin1String(tag)));
    };
    caption(btnReplaceAll, 11681, "Replace All", 11682,
            "Replace all occurrences of the find text");
    caption(btnReplace, 1086, "Replace", 11683,
            "Replace selected text with the replacement text");
    caption(btnReplaceAndFind, 11684, "Replace && Find", 11685,
            "Replace selected text and find next occurrence of the find text");
    caption(btnNext, 11686, "Next", 11687, "find next occurrence of the find text");
}

// ---- Histories -----------------------------------------------------------------------------

void FindWindow::addTerm(QComboBox *box, QSet<QString> &terms)
{
    const QString text = box->currentText();
    const QString key = text.toCaseFolded();
    if (terms.contains(key))
        return;
    terms.insert(key);
    // Adding a row leaves the text as it is (an empty box would otherwise select the row).
    const QSignalBlocker quiet(box);
    box->addItem(text);
    box->setEditText(text);
}

void FindWindow::addFindTerm()
{
    addTerm(txtToFind, findTerms);
}

void FindWindow::addReplaceTerm()
{
    addTerm(txtToReplace, replaceTerms);
}

// ---- Commands ------------------------------------------------------------------------------

bool FindWindow::findNext(bool ignore, bool wrap, bool redraw, int start)
{
    results->clear();
    const QString text = txtToFind->currentText();
    if (text.isEmpty()) {
        platform::beep();
        return false;
    }
    CodeEditField *target = CodeEditField::CurrentFocusedField();
    if (!target)
        return false;
    addFindTerm();
    if (target->Find(text, ignore, wrap, redraw, start) >= 0)
        return true;
    platform::beep();
    results->setText(Foreign::Foreign(11658, QStringLiteral("Not Found")));
    return false;
}

bool FindWindow::findNext()
{
    return findNext(ignoreCase->isChecked(), wrapAround->isChecked(), true, -1);
}

void FindWindow::replace()
{
    CodeEditField *target = CodeEditField::CurrentFocusedField();
    if (!target)
        return;
    addReplaceTerm();
    if (target->SelText().isEmpty())
        return;
    target->setSelText(txtToReplace->currentText());
    target->Redraw(false);
}

void FindWindow::replaceAndFind()
{
    replace();
    findNext();
}

void FindWindow::replaceAll()
{
    CodeEditField *target = CodeEditField::CurrentFocusedField();
    if (!target)
        return;
    // Every replacement of this command is one undo group of its own: one Undo reverts them
    // all, and no typing before or after joins them.
    const int group = target->NewUndoGroupID();
    addFindTerm();
    addReplaceTerm();
    const QString find = txtToFind->currentText();
    const QString replacement = txtToReplace->currentText();
    const Qt::CaseSensitivity cs = ignoreCase->isChecked() ? Qt::CaseInsensitive : Qt::CaseSensitive;

    // Searching from 0 and on from just after each inserted text finds exactly the
    // non-overlapping matches of the text as it is now, left to right: the text after an
    // insertion is the untouched rest. So they are found in one pass over one copy. A match
    // that would split a character outside the basic plane is no match.
    const QString snapshot = target->Text();
    const auto splitsPair = [&](qsizetype at) {
        return at > 0 && at < snapshot.size() && snapshot.at(at - 1).isHighSurrogate() &&
               snapshot.at(at).isLowSurrogate();
    };
    QList<qsizetype> matches;
    if (!find.isEmpty()) {
        for (qsizetype at = snapshot.indexOf(find, 0, cs); at >= 0;) {
            if (splitsPair(at) || splitsPair(at + find.size())) {
                at = snapshot.indexOf(find, at + 1, cs);
                continue;
            }
            matches << at;
            at = snapshot.indexOf(find, at + find.size(), cs);
        }
    }

    int count = 0;
    if (!matches.isEmpty() && target->ReadOnly()) {
        // The first match is selected and its replacement refused (a beep); nothing else is
        // tried, as nothing could change.
        results->clear();
        target->changeSelection(int(matches.first()), int(find.size()), false);
        target->Replace(int(matches.first()), int(find.size()), replacement, group);
        target->Redraw(false);
        return;
    }
    if (!matches.isEmpty()) {
        const int linesBefore = target->LineCount();
        {
            const CodeEditField::RepaintPause pause(*target);
            const auto lines = target->lines();
            const LongestRescanHeld held(*lines);
            // The view follows the caret once, to the last replacement.
            const CodeEditField::EditBatch batch(*target);
            // One TextChanged and one SelChanged for the whole command, below.
            const QSignalBlocker quiet(target->events());
            qsizetype shift = 0;
            for (const qsizetype match : matches) {
                const int at = int(match + shift);
                // As a search does: a match inside folded lines is revealed.
                const int line = lines->getLineNumberForOffset(at, 0);
                if (const auto textLine = lines->getLine(line); textLine && !textLine->visible)
                    lines->revealLine(line);
                const int before = target->TextLength();
                target->Replace(at, int(find.size()), replacement, group);
                shift += target->TextLength() - before;
                ++count;
            }
        }
        auto *events = target->events();
        if (target->LineCount() != linesBefore)
            emit events->LineCountChanged(target->LineCount());
        emit events->TextChanged();
        const int line = target->LineNumAtCharPos(target->SelStart());
        emit events->SelChanged(line + 1, target->SelStart() - target->CharPosAtLineNum(line),
                                target->SelLength());
    }
    target->Redraw(false);

    // The search after the last match fails, as it beeps and says.
    results->clear();
    platform::beep();
    if (!find.isEmpty())
        results->setText(Foreign::Foreign(11658, QStringLiteral("Not Found")));
    if (count >= 1)
        results->setText(QString::number(count) + QLatin1Char(' ') +
                         Foreign::Foreign(11688, QStringLiteral("Replaced")));
}
