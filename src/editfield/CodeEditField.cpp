#include "editfield/CodeEditField.h"

#include "document/LineHighlighter.h"
#include "document/LineManager.h"
#include "editfield/EditFieldGlobals.h"
#include "editfield/LineGraphics.h"
#include "text/CaretBlinker.h"
#include "text/CharSelectionManager.h"
#include "text/GapBuffer.h"
#include "text/MessageCenter.h"
#include "text/ModifiedLineRangeManager.h"
#include "text/UndoManager.h"

#include <QFocusEvent>
#include <QPainter>
#include <QPalette>

CodeEditField *CodeEditField::mCurrentfocusedfield = nullptr;

namespace
{

// The keyboard style an opened control takes: Home and End move the caret on Linux, as its
// editors do; the Mac's scrolling style stays there.
#ifdef Q_OS_MACOS
constexpr int kOpenedKeyboardStyle = 1;
#else
constexpr int kOpenedKeyboardStyle = 2;
#endif

// A marker made once for all controls from the application picture of that name; while the
// picture cannot be had, the control's own drawn mark stands in and the next request tries
// the picture again.
std::shared_ptr<QImage> sharedMarker(std::shared_ptr<QImage> &slot, const QString &name)
{
    if (!slot)
        slot = EditFieldGlobals::loadMaskedPicture(EditFieldGlobals::applicationPicture(name));
    return slot ? slot : EditFieldGlobals::builtInMarker(name);
}

} // namespace

CodeEditField::CodeEditField(QWidget *parent)
    : QWidget(parent), mEvents(std::make_unique<CodeEditFieldEvents>())
{
    // Nothing paints before open() has finished.
    mIgnorerepaint = true;
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::IBeamCursor);
    setAcceptDrops(true);
    // Pointer moves with no button held drive the pointer shape and the block hover box.
    setMouseTracking(true);
    // Text an input method composes arrives as typed text.
    setAttribute(Qt::WA_InputMethodEnabled);
}

CodeEditField::~CodeEditField()
{
    close();
    // The highlighter's steps run from its own timer: stop it before its storage goes.
    if (mHighlighter)
        mHighlighter->Kill();
}

void CodeEditField::open()
{
    if (mOpened || mClosed)
        return;
    mOpened = true;
    keyboardStyle = kOpenedKeyboardStyle;
    emit mEvents->Open();
    if (mTextFont.isEmpty())
        setTextFont(QStringLiteral("System"));
    if (mTextSize == 0)
        setTextSize(11);
    setCursor(Qt::IBeamCursor);
    cursorIsIbeam = true;
    setFocusPolicy(Qt::StrongFocus);
    CalculateMaxVerticalSB();
    CalculateMaxHorizontalSB();
    setAcceptDrops(true);
    enableBlinker(mHasFocus && SelLength() == 0);
    // The hold the constructor took ends here.
    setIgnoreRepaint(false);
    if (mTextselectioncolor == QColor(0, 0, 0))
        setTextSelectionColor(mTextselectioncolor);
    AcceptAutocompleteTab();
}

void CodeEditField::close()
{
    if (mClosed)
        return;
    mClosed = true;
    MessageCenter::unregisterReceiver(this);
    if (mHighlighter && mHighlighter->State() == platform::CooperativeJob::StateRunning)
        mHighlighter->Kill();
    setHighlighter(nullptr);
    mCaretBlinker.reset();
    setLines(nullptr);
    if (mCurrentfocusedfield == this)
        mCurrentfocusedfield = nullptr;
    emit mEvents->Close();
}

// ---- Owned engine objects -------------------------------------------------------------------

std::shared_ptr<GapBuffer> CodeEditField::TextStorage() const
{
    if (!mTextstorage) {
        mTextstorage = std::make_shared<GapBuffer>();
        mCaretBlinker = std::make_unique<CaretBlinker>(const_cast<CodeEditField *>(this));
    }
    return mTextstorage;
}

std::shared_ptr<LineManager> CodeEditField::lines()
{
    if (!mLines) {
        auto storage = TextStorage();
        mLines = std::make_shared<LineManager>(*storage, TabWidth());
        MessageCenter::registerForMessage(this, mLines.get());
    }
    return mLines;
}

UndoManager &CodeEditField::UndoMgr() const
{
    if (!mUndomgr) {
        mUndomgr = std::make_unique<UndoManager>();
        mUndomgr->setMenuRefresh(mMenuRefresh);
    }
    return *mUndomgr;
}

void CodeEditField::setMenuRefresh(std::function<void()> refresh)
{
    mMenuRefresh = std::move(refresh);
    if (mUndomgr)
        mUndomgr->setMenuRefresh(mMenuRefresh);
}

std::shared_ptr<LineHighlighter> CodeEditField::highlighter()
{
    if (!mHighlighter) {
        auto definition = SyntaxDefinition();
        auto changed = modifiedLines();
        auto storage = TextStorage();
        auto table = lines();
        mHighlighter = platform::CooperativeJob::make<LineHighlighter>(this, definition, changed,
                                                                       storage, table);
        MessageCenter::registerForMessage(this, mHighlighter.get());
    }
    return mHighlighter;
}

void CodeEditField::setHighlighter(std::shared_ptr<LineHighlighter> value)
{
    // A highlighter let go is stopped: its steps would run on for a document nobody shows.
    if (mHighlighter && mHighlighter != value)
        mHighlighter->Kill();
    mHighlighter = std::move(value);
}

std::shared_ptr<ModifiedLineRangeManager> CodeEditField::modifiedLines()
{
    if (!mModifiedlines)
        mModifiedlines = std::make_shared<ModifiedLineRangeManager>();
    return mModifiedlines;
}

ModifiedLineRange &CodeEditField::VisibleLineRange()
{
    if (!mVisibleLineRange)
        mVisibleLineRange = std::make_unique<ModifiedLineRange>();
    return *mVisibleLineRange;
}

CharSelectionManager &CodeEditField::HighlightedRanges()
{
    if (!mHighlightedranges)
        mHighlightedranges = std::make_unique<CharSelectionManager>();
    return *mHighlightedranges;
}

// ---- Shared pictures ----------------------------------------------------------------------

void CodeEditField::setPictureSource(std::function<std::shared_ptr<QImage>(const QString &)> source)
{
    EditFieldGlobals::setPictureSource(std::move(source));
}

std::shared_ptr<QImage> CodeEditField::BlockStartImage()
{
    static std::shared_ptr<QImage> image;
    return sharedMarker(image, QStringLiteral("blockStartMarker"));
}

std::shared_ptr<QImage> CodeEditField::BlockEndImage()
{
    static std::shared_ptr<QImage> image;
    return sharedMarker(image, QStringLiteral("blockEndMarker"));
}

std::shared_ptr<QImage> CodeEditField::BlockFoldedImage()
{
    static std::shared_ptr<QImage> image;
    return sharedMarker(image, QStringLiteral("blockFoldedMarker"));
}

std::shared_ptr<QImage> CodeEditField::BookmarkImage()
{
    static std::shared_ptr<QImage> image;
    return sharedMarker(image, QStringLiteral("bookmarksimg"));
}

std::shared_ptr<QImage> CodeEditField::RightMarginLineImage()
{
    // Red, drawn partly transparent: the mask's light grey lets a third of it through.
    static const std::shared_ptr<QImage> image = [] {
        auto picture = std::make_shared<QImage>(1, 1, QImage::Format_ARGB32);
        picture->setPixelColor(0, 0, QColor(0xFF, 0x00, 0x00, 0xFF - 0xAA));
        return picture;
    }();
    return image;
}

// ---- Qt ---------------------------------------------------------------------------------

bool CodeEditField::focusNextPrevChild(bool)
{
    // Tab and Backtab are keys of the text, not focus moves.
    return false;
}

void CodeEditField::focusInEvent(QFocusEvent *event)
{
    // Coming back from the control's own context menu is no new focus.
    if (!(event->reason() == Qt::PopupFocusReason && mHasFocus))
        GotFocus();
    QWidget::focusInEvent(event);
}

void CodeEditField::focusOutEvent(QFocusEvent *event)
{
    // A popup (the context menu) takes the focus only while it is open.
    if (event->reason() != Qt::PopupFocusReason)
        LostFocus();
    QWidget::focusOutEvent(event);
}
