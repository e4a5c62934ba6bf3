#pragma once
// The source-editor control: the one owner of its document (text storage, line table,
// changed-line queue, background highlighter, undo manager, highlighted ranges, caret
// blinker), made on first use. Its engine objects report to it over the message bus and hold
// it only weakly; it raises its events to the owner window through events().
//
// The owner calls open() after construction, in the window's own open order; close() runs from
// the window's close and from the destructor, once.
//
// The class is split by concern over these files:
//   CodeEditField.cpp            lifecycle and the owned engine
//   CodeEditFieldProperties.cpp  text, selection, definition, tab width and scroll properties
//   CodeEditFieldAppearance.cpp  colours, fonts, gutter, margins and the metrics from them
//   CodeEditFieldEditing.cpp     Replace and Remove, and the undo front end
//   CodeEditFieldKeys.cpp        key-down handling, the key dispatch and typed text
//   CodeEditFieldCaret.cpp       keyboard navigation and the word moves
//   CodeEditFieldIndent.cpp      automatic indentation
//   CodeEditFieldClipboard.cpp   the Edit commands, the context menu, clipboard and focus
//   CodeEditFieldFind.cpp        literal find and the read-only text queries
//   CodeEditFieldAutocomplete.cpp  completion, the grey suggestion and the suggestion list
//   CodeEditFieldMessages.cpp    bus messages and the highlighter hooks
//   CodeEditFieldDefinition.cpp  taking up a restyled syntax definition
//   CodeEditFieldSymbols.cpp     the document's symbols
//   CodeEditFieldBrackets.cpp    bracket matching and highlighted ranges
//   CodeEditFieldFolding.cpp     block folding and the fold hover box
//   CodeEditFieldBookmarks.cpp   bookmarks and line icons
//   CodeEditFieldSave.cpp        the program file writer
//   CodeEditFieldView.cpp        the selection and scroll setters and the scroll bars
//   CodeEditFieldCoordinates.cpp pixels to offsets and back
//   CodeEditFieldPaint.cpp       the back buffer and the paint pipeline
//   CodeEditFieldOverlays.cpp    what is drawn over the back buffer (caret, oval, margin)
//   CodeEditFieldGutter.cpp      the gutter picture
//   CodeEditFieldMouse.cpp       mouse selection, gutter clicks and auto-scroll
//   CodeEditFieldDrag.cpp        dragging text out and dropping it in

#include "document/HighlightHost.h"
#include "document/LineTableHost.h"
#include "editfield/CodeEditFieldEvents.h"
#include "text/CaretHost.h"
#include "text/DocumentSymbol.h"
#include "text/MessageReceiver.h"
#include "text/ModifiedLineRange.h"
#include "text/TextSegment.h"
#include "text/UndoEventClock.h"
#include "text/UndoTarget.h"

#include <QColor>
#include <QFileInfo>
#include <QStringConverter>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QScrollBar>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class AutocompleteOptions;
class CaretBlinker;
class CodeEditFieldPrinter;
class CharSelection;
class CharSelectionManager;
class DataRange;
class GapBuffer;
class HighlightDefinition;
class LineGraphics;
class LineHighlighter;
class LineManager;
class QMenu;
class QPainter;
class ModifiedLineRangeManager;
class SuggestionWindow;
class TextLine;
class UndoManager;

class CodeEditField : public QWidget,
                      public MessageReceiver,
                      public HighlightHost,
                      public HighlighterEvents,
                      public LineTableHost,
                      public CaretHost,
                      public UndoTarget
{
    Q_OBJECT

public:
    explicit CodeEditField(QWidget *parent = nullptr);
    ~CodeEditField() override;
    Q_DISABLE_COPY(CodeEditField)

    CodeEditFieldEvents *events() const { return mEvents.get(); }

    // ---- Lifecycle ---------------------------------------------------------------------
    // The control's Open: raises Open (the owner sets its properties there), then fills in
    // what the owner left at the defaults.
    void open();
    // Leaves the bus, stops the highlighter, drops the blinker and the line table, raises
    // Close. Runs once; the destructor calls it when nobody did. Hides QWidget::close, which
    // a child control has no use for.
    void close();
    bool isOpened() const { return mOpened; }
    bool isClosed() const { return mClosed; }

    // The control that last got the keyboard focus; null until one did, and again once it
    // closed.
    static CodeEditField *CurrentFocusedField() { return mCurrentfocusedfield; }

    // ---- Text, selection and scrolling -------------------------------------------------
    QString Text() const;
    // Loads a new document: caret at 0, no undo history, not dirty, one TextChanged.
    void setText(const QString &value);
    int TextLength() const override;
    int SelStart() const { return mSelStart; }
    void setSelStart(int value) override;
    int SelLength() const { return mSelLength; }
    void setSelLength(int value);
    QString SelText() const;
    // Replaces the selection as one undo step of its own.
    void setSelText(const QString &value);
    int CaretPos() const override { return mCaretPos; }
    void setCaretPos(int value);
    int CaretLine() const { return mCaretline; }
    std::shared_ptr<HighlightDefinition> SyntaxDefinition() const { return mSyntaxDefinition; }
    // Assigning the definition the control already has does nothing.
    void setSyntaxDefinition(std::shared_ptr<HighlightDefinition> value);
    // The definition's contexts were restyled in place (colours, bold, italic, underline):
    // every line takes their current styles and is measured anew; folds stay as they are.
    void DefinitionChanged();
    int TabWidth() const { return mTabwidth; }
    void setTabWidth(int value);
    bool ReadOnly() const { return mReadOnly; }
    void setReadOnly(bool value);
    bool IgnoreRepaint() const { return mIgnorerepaint; }
    void setIgnoreRepaint(bool value) { mIgnorerepaint = value; }
    int ScrollPosition() const { return mscrollPosition; }
    void setScrollPosition(int value);
    int ScrollPositionX() const { return mScrollPositionX; }
    void setScrollPositionX(int value);
    // Home, End, Page Up and Page Down. 1: they scroll the view, and move the caret with
    // Control; 2: they move the caret (Home and End within the line, with Control to the
    // text's ends). Opening sets the platform's style.
    int KeyboardStyle() const { return keyboardStyle; }
    void setKeyboardStyle(int value) { keyboardStyle = value; }
    QString Stats() const;

    bool AutoCloseBrackets = false;
    bool AutoIndentNewLines = true;
    int RightScrollMargin = 150;
    bool SaveAsUnix = false;
    bool GroupExplorerVariables = false;
    bool EnableAutocomplete = false;
    bool HighlightBlocksOnMouseOverGutter = false;
    bool ClearHighlightedRangesOnTextChange = true;
    QColor BracketHighlightColor = QColor(0xFF, 0xFF, 0x00);
    bool HighlightMatchingBrackets = true;
    int HighlightMatchingBracketsMode = 0;

    // ---- Appearance and metrics --------------------------------------------------------
    QColor BackColor() const { return mBackColor; }
    void setBackColor(const QColor &value);
    QColor BorderColor() const { return mFrameColor; }
    void setBorderColor(const QColor &value);
    QColor CaretColor() const { return mCaretColor; }
    void setCaretColor(const QColor &value);
    QColor DirtyLinesColor() const { return mDirtylinescolor; }
    void setDirtyLinesColor(const QColor &value);
    QColor GutterBackgroundColor() const { return mGutterBackgroundColor; }
    void setGutterBackgroundColor(const QColor &value);
    QColor GutterSeparationLineColor() const { return mGutterSeparationLineColor; }
    void setGutterSeparationLineColor(const QColor &value);
    QColor LineNumbersColor() const { return mLineNumbersColor; }
    void setLineNumbersColor(const QColor &value);
    QColor TextColor() const { return mTextColor; }
    void setTextColor(const QColor &value);
    QColor TextSelectionColor() const { return mTextselectioncolor; }
    // Black is never kept: it becomes the system highlight colour.
    void setTextSelectionColor(const QColor &value);
    bool Border() const { return mDrawFrame; }
    void setBorder(bool value);
    bool DisplayDirtyLines() const { return mDisplaydirtylines; }
    void setDisplayDirtyLines(bool value);
    bool DisplayInvisibleCharacters() const { return mDisplayInvisibleCharacters; }
    void setDisplayInvisibleCharacters(bool value);
    bool DisplayLineNumbers() const { return mDisplayLineNumbers; }
    void setDisplayLineNumbers(bool value);
    bool DisplayRightMarginMarker() const { return mDisplayrightmarginmarker; }
    void setDisplayRightMarginMarker(bool value);
    bool EnableLineFoldings() const override { return mEnablelinefoldings; }
    void setEnableLineFoldings(bool value);
    bool ThickInsertionPoint() const { return mThickInsertionPoint; }
    void setThickInsertionPoint(bool value) { mThickInsertionPoint = value; }
    QString TextFont() const { return mTextFont; }
    void setTextFont(const QString &value);
    int TextSize() const { return mTextSize; }
    void setTextSize(int value);
    QString LineNumbersTextFont() const { return mLinenumberstextfont; }
    void setLineNumbersTextFont(const QString &value);
    int LineNumbersTextSize() const { return mLinenumberstextsize; }
    void setLineNumbersTextSize(int value);
    int LeftMarginOffset() const { return mLeftMarginOffset; }
    void setLeftMarginOffset(int value);
    // 0 in the member: the width of a default page setup, asked on every read until it is
    // not 0.
    int RightMarginAtPixel();
    void setRightMarginAtPixel(int value);
    int GutterWidth() { return LineNumOffset(); }
    // Font height + 1, measured once per font and size.
    int TextHeight();
    // Stores the raw measurement; 0 makes the next read measure.
    void setTextHeight(int value) { mTextHeight = value; }
    // Whole rows on screen, at most the line count.
    int MaxVisibleLines();

    // A font name of the settings as a pixel-sized font: "System" and "SmallSystem" are the
    // platform's general and smallest readable fonts.
    static QFont fontFor(const QString &name, int pixelSize, bool bold = false);
    // The text font, as the painting and the measuring use it.
    QFont textFont() const { return fontFor(mTextFont, mTextSize); }

    // ---- Editing and undo --------------------------------------------------------------
    // Replaces length characters at offset by text (a lone CR or Enter becomes the line
    // table's line ending). An eventID below 0 stands for CurrentEventID. A range outside the
    // text, or one that would split a surrogate pair, raises OutOfBoundsException before
    // anything changes.
    void Replace(int offset, int length, const QString &text, int eventID) override;
    // Deletes length characters at offset; refuses silently an offset outside the text or a
    // range that would split a surrogate pair.
    void Remove(int offset, int length, bool moveCaret) override;
    void Insert(int offset, const QString &text) override;
    void AppendText(const QString &text);
    void Undo();
    void Redo();
    bool CanUndo() const;
    bool CanRedo() const;
    bool IsDirty() const;
    // A fresh undo group for one command made of several edits (Replace All): an id no earlier
    // group of this control had, and the next typed key opens a group of its own.
    int NewUndoGroupID();
    void ResetUndo();
    void ResetUndoDirtyFlag();
    void DisableUndoHandling();

    // ---- Highlighting ------------------------------------------------------------------
    // Every line changed: highlight the whole document again.
    void ReHighlight();
    ModifiedLineRange &VisibleLineRange() override;

    // ---- View side (painting, geometry, scrolling, selection) ---------------------------
    // The one selection setter: clamps the range into the text and onto character
    // boundaries, moves the caret and raises SelChanged unless an undo step replays.
    void changeSelection(int start, int length, bool byDoubleClick);
    // The one scroll setter: clamps, stores, keeps the scroll bars in step, raises the scroll
    // events, and repaints when the view moved (or, without bars, whenever asked). true when
    // it repainted.
    bool changeScrollValues(int x, int topLine);
    void ViewToCharPos(int offset);
    void ViewToCharPos(int line, int offset);
    // A command of many edits (Replace All, an undo step). While one of these lives, a
    // selection change does not bring the caret into view and an edit of the caret's line
    // leaves that line to the background highlighter; when the last one ends, the view
    // follows the caret once and the caret's line is highlighted at once if an edit touched
    // it. So the command measures and highlights the caret's line once, not at every edit.
    class EditBatch
    {
    public:
        explicit EditBatch(CodeEditField &field) : field(field) { ++field.mEditBatches; }
        ~EditBatch() { field.endEditBatch(); }
        EditBatch(const EditBatch &) = delete;
        EditBatch &operator=(const EditBatch &) = delete;

    private:
        CodeEditField &field;
    };
    // Holds the control's repaints while it lives and puts back the earlier state when it
    // ends, so a pause taken inside another leaves the outer one in force. A Redraw after the
    // pause paints only once the outermost pause has ended.
    class RepaintPause
    {
    public:
        explicit RepaintPause(CodeEditField &field) : field(field), wasPaused(field.mIgnorerepaint)
        {
            field.mIgnorerepaint = true;
        }
        ~RepaintPause() { field.mIgnorerepaint = wasPaused; }
        RepaintPause(const RepaintPause &) = delete;
        RepaintPause &operator=(const RepaintPause &) = delete;

    private:
        CodeEditField &field;
        const bool wasPaused;
    };
    // Attaches the owner window's scroll bars.
    void SetScrollbars(QScrollBar *horizontal, QScrollBar *vertical);
    void SelectAll();
    // Selects the first placeholder after the caret, wrapping round to the text's start.
    void SelectNextPlaceholder();
    void ScrollHome();
    void ScrollEnd();
    void ClearHighlightedCharacterRanges();

    // ---- Engine objects (made on first use) --------------------------------------------
    std::shared_ptr<GapBuffer> TextStorage() const;
    std::shared_ptr<LineManager> lines();
    // Stores the table as it is: no bus registration.
    void setLines(std::shared_ptr<LineManager> value) { mLines = std::move(value); }
    UndoManager &UndoMgr() const;
    std::shared_ptr<LineHighlighter> highlighter();
    // Stores the highlighter as it is: no bus registration.
    void setHighlighter(std::shared_ptr<LineHighlighter> value);
    std::shared_ptr<ModifiedLineRangeManager> modifiedLines();
    CharSelectionManager &HighlightedRanges();
    CaretBlinker *caretBlinker() const { return mCaretBlinker.get(); }
    bool hasHighlighter() const { return mHighlighter != nullptr; }
    bool hasLines() const { return mLines != nullptr; }

    // What the Edit menu does after every undo stack change; nothing until it is set.
    void setMenuRefresh(std::function<void()> refresh);

    // ---- Shared pictures ---------------------------------------------------------------
    // Where the gutter marker pictures come from: the application pictures by name
    // ("blockStartMarker", ...), null when one cannot be had. Installed by the window layer.
    static void setPictureSource(std::function<std::shared_ptr<QImage>(const QString &)> source);
    // The masked markers, made once from the application pictures; while a picture cannot
    // be had, a mark the control draws itself (never null).
    static std::shared_ptr<QImage> BlockStartImage();
    static std::shared_ptr<QImage> BlockEndImage();
    static std::shared_ptr<QImage> BlockFoldedImage();
    static std::shared_ptr<QImage> BookmarkImage();
    static std::shared_ptr<QImage> RightMarginLineImage();

    // ==== View side: painting, gutter, caret, coordinates, bookmarks ======================
    // (CodeEditFieldPaint.cpp, CodeEditFieldGutter.cpp, CodeEditFieldOverlays.cpp,
    // CodeEditFieldCoordinates.cpp, CodeEditFieldBookmarks.cpp)

    // Paints at once into the back buffer and asks Qt to show it; with onlyIfCaretVisible,
    // only while the caret's line is on screen. Nothing while IgnoreRepaint is set or the
    // control is not shown: the marks wait for the next paint.
    void Redraw(bool onlyIfCaretVisible) override;
    // Marks a line for the next paint; a negative line marks all of them.
    void InvalidateLine(int line) override;
    void InvalidateAllLines() { InvalidateLine(-1); }
    // Clears every line's modified mark and repaints, so the gutter bars go.
    void ClearDirtyLines();
    // The picture last painted: the back buffer with the caret and the overlays over it.
    const QImage &frame();
    // Told of every line a paint draws again (tests and benchmarks watch it).
    std::function<void(int line)> lineDrawnObserver;

    // The offset under a control point; -1 without lines.
    int CharPosAtXY(int x, int y);
    // The control-relative pixel position of an offset (the bottom of its row); x and y stay
    // as they are when the line does not exist.
    void XYAtCharPos(int pos, int &x, int &y);
    void XYAtCharPos(int pos, int line, int &x, int &y);
    // The offset on the line at the character boundary nearest to the line-relative x, never
    // past the end of the line's text.
    int offsetForXPos(const TextLine &line, int x);
    // Width of the gutter's fold-mark column; 0 without folding.
    int FoldingOffset();
    // The control's top-left corner on the screen.
    void getFieldXY(int &x, int &y) const;
    // The control a text drag started from, shared by all controls; null while none runs.
    static CodeEditField *DragSource();
    static void setDragSource(CodeEditField *value);

    void AddBookmark(int line);
    void ClearBookmark(int line);
    void ClearBookmarks();
    bool LineHasBookmark(int line) const { return BookmarkTable.contains(line); }
    QList<int> BookmarkList() const;
    // Null outside the document or without an icon.
    std::shared_ptr<QImage> LineIcon(int line);
    // Nothing outside the document.
    void setLineIcon(int line, std::shared_ptr<QImage> picture);
    // Drops every icon; shown with the next paint.
    void ClearLineIcons();

    // ==== Folding, document symbols and printing ==========================================
    // (CodeEditFieldFolding.cpp, CodeEditFieldSymbols.cpp, CodeEditFieldPrinter.cpp)

    // Folds or unfolds the block given by its first or last line. A caret the fold hides
    // moves to the block's first line. Nothing while folding is off.
    void ToggleLineFold(int line);
    void FoldBlockAtCaretPos();
    void FoldAllLines();
    void UnfoldAllLines();
    // The first line of the innermost block around line, or -1.
    int OpeningBlockLineForLine(int line);
    // Shows the hover box around the block that holds line (or that line opens), repainting
    // only when the box moves or changes height.
    void CreateMouseOverBlockHighlight(int line);
    void DropMouseOverBlockHighlight(bool repaint);
    bool HasMouseOverBlock() const { return MouseOverBlock.has_value(); }
    // The index of the hovered block's first line; meaningful while the box shows.
    int MouseOverBlockStartLine() const { return mouseOverBlockStart; }

    // ==== Mouse, text drag and drop, brackets and highlighted ranges ======================
    // (CodeEditFieldMouse.cpp, CodeEditFieldDrag.cpp, CodeEditFieldBrackets.cpp,
    // CodeEditFieldView.cpp)

    // A press at a control point; shift extends the selection from the caret, contextual is a
    // context-menu click. true: the control takes the press, and drags and a release follow.
    bool Event_MouseDown(int x, int y, bool shift = false, bool contextual = false);
    void Event_MouseDrag(int x, int y);
    void Event_MouseMove(int x, int y);
    void Event_MouseUp(int x, int y);
    // A wheel turn in steps: one row per vertical step, 5 pixels per horizontal one, positive
    // towards the end of the text and its right side. Always false.
    bool Event_MouseWheel(int x, int y, int deltaX, int deltaY);
    // A drag carrying text enters the control, moves over it, or drops there (text empty: the
    // drop carries none and is ignored). The enter and over answers are false: accepted.
    bool Event_DragEnter();
    bool Event_DragOver(int x, int y);
    void Event_DropObject(const QString &text, bool hasText = true);

    // Selects a line's text without its line break, unfolding the blocks that hide it; beeps
    // for a line that does not exist.
    void SelectLine(int lineIndex, bool redraw);

    // Partner of the bracket at pos, searched forwards (an opening bracket) or backwards (a
    // closing one) over the whole text, counting only brackets of its own kind; -1 when there
    // is none. The partner character goes to the by-reference argument.
    int NextBlockChar(const QString &openChar, int pos, QString &closeChar);
    int PreviousBlockChar(const QString &closeChar, int pos, QString &openChar);
    static QString Reverse(const QString &text);
    // Lays a coloured range over the text until the next text change (or the next
    // ClearHighlightedCharacterRanges); the caller repaints.
    void HighlightCharacterRange(int offset, int length, const QColor &color, bool rounded);

    // The number of lines that carry symbols; 0 before any has been highlighted.
    int SymbolCount() const;
    // Every symbol of the registered lines in document offsets; none before any line with
    // symbols has been highlighted.
    std::optional<QList<DocumentSymbol>> DocumentSymbols() const;
    // The symbol that a line belongs to: its own first one, else the one naming the innermost
    // block around it, climbing outwards.
    std::optional<DocumentSymbol> SymbolAtLine(int line);
    std::optional<DocumentSymbol> CaretSymbol();

    // A printer of this control's text on g, with the control's font, text colour and
    // invisible-marks setting.
    std::unique_ptr<::CodeEditFieldPrinter> CodeEditFieldPrinter(QPainter *g);

    // ==== Keyboard, indentation, caret moves, clipboard, find and saving =================
    // (CodeEditFieldKeys.cpp, CodeEditFieldIndent.cpp, CodeEditFieldCaret.cpp,
    // CodeEditFieldClipboard.cpp, CodeEditFieldFind.cpp, CodeEditFieldSave.cpp)

    // A key typed while the control has the focus (key: the character, or the Mac code of a
    // key that types none). Raises KeyDown first. true: the key was consumed.
    bool Event_KeyDown(const QString &key);

    // Re-derives every line's indentation from the line above, top-down; the caller redraws.
    void ReindentText();
    void ReindentText(int first, int last);

    // The selection to the clipboard; nothing with an empty selection.
    void Copy();
    // The clipboard's text in place of the selection, as one undo step; nothing without text.
    void Paste();
    // Fills base (after a separator when it holds items) with the shared Edit actions unless
    // the owner's ConstructContextualMenu handler takes it. Always true.
    bool ConstructContextualMenu(QMenu *base, int x, int y);
    // Brings the shared Edit actions in step with this control, then raises EnableMenuItems.
    void EnableMenuItems();
    void GotFocus();
    void LostFocus();
    // The Edit menu's commands on this control; each answers true (handled).
    bool mnuEdit_Cut_Action();
    bool mnuEdit_Copy_Action();
    bool mnuEdit_Paste_Action();
    bool mnuEdit_Delete_Action();
    bool mnuEdit_SelectAll_Action();

    // Finds text literally from start (a negative start: the end of the selection) and
    // selects it. With wrapAround a failed search beeps once and searches again from 0.
    // Returns the new SelStart, or -1.
    int Find(const QString &text, bool ignoreCase, bool wrapAround, bool redraw, int start);
    // The line with its line end; "" for a line that does not exist.
    QString GetLine(int line) const;
    // Where the line starts; -1 for a line that does not exist.
    int CharPosAtLineNum(int line) const;
    int LineNumAtCharPos(int offset) const;
    int LineCount() const;

    // Writes the whole text to file: no byte-order mark, every line end CR LF (LF alone with
    // the application's Unix setting), no line end added. Replaces the file only once every
    // byte is written; any failure returns false and leaves the old file, the dirty state and
    // the modified-line marks as they were. No encoding: UTF-8.
    bool Save(const QFileInfo &file, const QString &fileType,
              std::optional<QStringConverter::Encoding> encoding);
    bool Save(const QFileInfo &file, std::optional<QStringConverter::Encoding> encoding);
    // Why the last failed Save failed, in the system's words ("Permission denied").
    QString SaveError() const { return mSaveError; }

protected:
    // ---- Bus -----------------------------------------------------------------------------
    void receiveMessage(Message &message) override;
    void Highlight();
    // The line table's messages.
    void LineCountChanged(int count) override;
    void LinesChanged(int first, int count) override;
    void MaxLineLengthChanged(int line) override;
    void LineSymbolsRemoved(const TextLineSet &lines) override;
    // The highlighter's messages.
    void HighlightingComplete() override;
    void LineHighlighted(int line) override;
    void ScreenLinesDone() override;
    // The suggestion window's messages.
    virtual void AutocompleteCancelled(bool takeFocus);
    virtual std::shared_ptr<AutocompleteOptions> CurrentAutocompleteOptions();
    virtual void AutocompleteOptionSelected(const QString &option, const QString &text,
                                            bool fromList);
    virtual void AutocompleteEOL();
    void AcceptAutocompleteTab() { rejectingAutocompleteTab = false; }
    void RejectAutocompleteTab();

    // ---- Editing helpers -----------------------------------------------------------------
    void HandleTextChanged();
    // Backspace (forward false) and forward delete; Option deletes back to or on to the word
    // boundary.
    void DeleteChars(bool forward);
    int caretDesiredColumn();

    // ---- View helpers ----------------------------------------------------------------------
    int LineNumOffset();
    void setLineNumOffset(int) { mlineNumOffset = 0; }
    void enableBlinker(bool on);
    void CalculateMaxVerticalSB();
    void CalculateMaxHorizontalSB();
    static bool IsBlockChar(const QString &text);
    void HighlightClosingBlock(const QString &opening, int offset);
    void HighlightOpeningBlock(const QString &closing, int offset);
    // Rows a paint shows; before the first paint, the rows that fit.
    int rowsOnScreen();
    // The x of pos from the start of its line's text, in pixels.
    double XposForOffset(const TextLine &line, int pos);

    // ==== View side helpers (painting) =====================================================
    // Brings the back buffer up to date and decides the overlays; flipCaret false (an
    // expose) shows the caret in the phase the last paint left. Answers the part of the
    // control whose pixels changed.
    QRegion DrawContents(bool flipCaret);
    // The measuring surface: the text font, plain style, no painter.
    LineGraphics &tmpPicture();
    void prepareGutter(bool clearAll);
    void paintGutterCell(QPainter &p, LineGraphics &numbers, int line, const TextLine &t,
                         double rowTop, double rowBase, double fontHeight);
    void drawRowRanges(QPainter &p, int line, const CharSelection &selection, double rowTop);
    // What is drawn over the back buffer, decided by the last paint.
    struct Overlays {
        QRect oval;
        int marginX = -1;
        QRect caret;
        std::optional<QRect> hover;
        // An owner draws over the control: every paint shows the whole control again.
        bool paintOver = false;
        QRegion region(const QSize &size) const;
    };
    Overlays decideOverlays(bool flipCaret);
    void drawOverlays(QPainter &g);
    // Flips the caret phase (unless an expose) and answers the caret's rectangle in the
    // phase that shows it; empty otherwise.
    QRect PaintCaret(int pos, bool flip);
    void PaintHighlightedBlock(QPainter &g, const QRect &circle);

    QImage mBackBuffer;
    QImage mGutter;
    QImage mFrame;
    bool mFrameStale = true;
    Overlays mOverlays;
    std::unique_ptr<LineGraphics> sharedTmpPicture;
    // The box of the hovered block ("x", "y", "w", "h"), empty while none is shown.
    std::optional<QRect> MouseOverBlock;
    int mouseOverBlockStart = -1;

    // ---- Mouse and drag helpers (CodeEditFieldMouse.cpp, CodeEditFieldDrag.cpp) ---------------
    bool checkDoubleClick(int x, int y);
    void handleDoubleClick();
    void HandleDragOnGutter(int x, int y);
    void HandleVerticalMouseDrag(int x, int y);
    void HandleHorizontalMouseDrag(int x, int y);
    void HandleTextDrag(int x, int y);
    // The picture that follows the pointer: up to 200 characters of the selection, wrapped
    // at the control's width.
    QImage SelectedTextDragImage();
    // Runs the platform's drag of text with its picture; returns once the drag is over,
    // dropped or not. Tests replace it: QDrag runs a nested loop of its own.
    virtual void runTextDrag(const QString &text, const QImage &picture);
    // The pointer shape the control shows: the I-beam over the text, the arrow elsewhere.
    void setPointerIbeam(bool ibeam);
    // Double-click interval of the platform, in ticks.
    static int doubleClickTicks();

    int lastMouseDownX = 0;
    int lastMouseDownY = 0;
    int lastMouseUpX = 0;
    int lastMouseUpY = 0;
    qint64 lastClickTicks = 0;
    // The last press was taken: its drags and its release belong to the control.
    bool mousePressTaken = false;
    // Wheel turns smaller than a step (fine-grained wheels and touchpads) add up here.
    int wheelRemainderX = 0;
    int wheelRemainderY = 0;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

    // ---- Qt --------------------------------------------------------------------------------
    bool focusNextPrevChild(bool next) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

    // ==== Keyboard, indentation, caret moves and find (protected) =========================
    // Dispatches one key to exactly one command; false: refused (left to the window).
    virtual bool HandleKeyDown(const QString &key);
    // Autocomplete as the key dispatch asks it (CodeEditFieldAutocomplete.cpp).
    bool AutoCompleteIsValid();
    bool fetchAutocompleteOptions();
    void AutocompleteManual();
    // The closing steps of a completion, chosen or not.
    void finishCompletion(const QString &text, bool fromList);
    // Takes the keyboard focus, bringing the control's window to the front.
    void takeFocus();

    // Undo groups of the keyboard: a burst of typing, or of deleting, is one undo step.
    void openUndoGroup(bool typingGroup);
    void endUndoGroup();
    // A typed key (Return, Enter and Tab included) in place of the selection or at the caret.
    void typeText(const QString &key);
    // The partner search for the bracket at offset, as the unshifted Left and Right do it.
    void bracketCheck(int offset);
    // The screen row of a document line (they differ only while lines are folded).
    int rowOfLine(int line);
    void moveCaretVertically(bool up);
    void moveCaretPage(bool down);
    int scanForward(int pos, int limit, const std::function<bool(const QString &)> &passes) const;
    int scanBackward(int pos, const std::function<bool(const QString &)> &passes) const;

    // Indentation: the number of characters put in front of the line, 0 when none.
    int IndentNewLine(int line, std::shared_ptr<TextLine> textLine, bool moveCaret);
    int IndentBlockEndLine(int line, bool moveCaret);
    static QString indentStr(int levels);
    int ReindentLine(int line);
    // The offset of the line's first character that is not whitespace, or its text end.
    int indentationEnd(const TextLine &line) const;
    QString indentationOf(const TextLine &line) const;
    // The line's characters with its line ending.
    QString lineText(const TextLine &line) const;
    // The indentation a line below previous gets: its own, adjusted by a block start's value.
    QString indentAfter(const TextLine &previous) const;

    void moveCaretLeft();
    void moveCaretRight();
    void moveCaretUp();
    void moveCaretDown();
    void KeyPress_Home();
    void KeyPress_End();
    void KeyPress_PageUp();
    void KeyPress_PageDown();
    void MoveCaretToStartOfLine();
    void MoveCaretToEndOfLine();
    void MoveCaretToStartOfFile();
    void MoveCaretToEndOfFile();
    void MoveCaretPageUp();
    void MoveCaretPageDown();
    void ScrollPageUp();
    void ScrollPageDown();
    // Re-anchors the column vertical caret moves aim at; -1 anchors it at the caret.
    void updateDesiredColumn(int pos);
    // Character-class scans. Forward scans look at pos + 1 on and give the offset of the first
    // character that passes (or the end); backward scans look at pos - 2 down to 0 and give
    // the offset just after the first that passes (or 0). A pair of surrogates is one
    // character.
    int nextAlpha(int pos) const;
    int nextNonAlpha(int pos) const;
    int nextCharInSet(int pos, const QString &pattern) const;
    int nextNonWhitespace(int pos, int limit) const;
    int previousAlpha(int pos) const;
    int previousNonAlpha(int pos) const;
    int previousCharInSet(int pos, const QString &pattern) const;
    int previousNonWhitespace(int pos) const;

    // The run of word characters and dots around the caret.
    TextSegment CurrentWord() const;
    static bool matchesRegex(const QString &pattern, const QString &text);
    static bool IsAlpha(const QString &text);
    static bool IsWhitespace(const QString &text);

    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void contextMenuEvent(QContextMenuEvent *event) override;

    // ---- State ---------------------------------------------------------------------------
    // The control has the keyboard focus, as its own focus events last said (QWidget's
    // hasFocus also asks whether the window is active).
    bool mHasFocus = false;
    int desiredColumnCharPos = 0;
    bool CaretState = false;
    int keyboardStyle = 2;
    bool loadingDocument = false;
    QString mSaveError;
    QPointer<QScrollBar> horizontalSB;
    QPointer<QScrollBar> verticalSB;
    int linesOnScreen = 0;
    int lastLongestLineLength = 0;
    double lastLongestLinePixels = 0;
    int selectedLine = 0;
    // -1: no bracket outline to draw.
    int blockBeginPosX = -1;
    int blockBeginPosY = -1;
    std::shared_ptr<CharSelection> MatchingBlockHighlight;
    // The lines that carry document symbols.
    std::optional<TextLineSet> CurrentDocumentSymbols;
    bool cursorIsIbeam = true;
    bool Dragging = false;
    bool DragTextOnDrag = false;
    std::shared_ptr<DataRange> DragTextSelection;
    int DragTextPos = 0;
    qint64 lastDragTicks = 0;
    // The suggestion window while one is open.
    QPointer<SuggestionWindow> currentSuggestionWindow;
    std::shared_ptr<AutocompleteOptions> mCurrentAutocompleteOptions;
    QString trailingSuggestion;
    int AutocompleteSuggestionInsertionX = 0;
    bool rejectingAutocompleteTab = false;
    // Undo group id of the edits now being made; 0: each edit a step of its own.
    int CurrentEventID = 0;
    // Where the keyboard and the drop handling take new group ids from.
    UndoEventClock eventClock;
    bool typing = false;
    double keyDownTime = 0;
    double redrawTime = 0;
    // Lines to repaint at the next paint; fullRefresh: all of them.
    QSet<int> invalidLines;
    bool fullRefresh = false;
    QSet<int> BookmarkTable;
    std::shared_ptr<CharSelection> previouslyDrawnSelection;
    int lastDrawnTopLine = 0;

private:
    void repaintAllLines();
    void loadDocument(const QString &value);
    void applyDefinition(std::shared_ptr<HighlightDefinition> value);
    // Throws OutOfBoundsException unless offset .. offset + length lies in the text on
    // character boundaries.
    void checkRange(int offset, int length) const;
    bool splitsPair(int offset) const;
    void checkBrackets(const QString &text, int offset);
    // Undo (or redo) one step and tell the owner where the caret ended.
    void replay(bool undo);
    // Moves start off the middle of a CR LF pair or a surrogate pair, in the direction of the
    // move.
    int toBoundary(int pos, bool forward) const;
    void keepSelectionInText();

    const std::unique_ptr<CodeEditFieldEvents> mEvents;
    bool mOpened = false;
    bool mClosed = false;

    int mSelStart = 0;
    int mSelLength = 0;
    int mCaretPos = 0;
    int mCaretline = 0;
    std::shared_ptr<HighlightDefinition> mSyntaxDefinition;
    int mTabwidth = 4;
    bool mReadOnly = false;
    bool mIgnorerepaint = false;
    int mEditBatches = 0;
    bool mViewFollowPending = false; // a selection change waits for the view to follow
    bool mCaretLineWaits = false;    // an edit of the caret's line waits for its colours
    void endEditBatch();
    int mscrollPosition = 0;
    int mScrollPositionX = 0;

    QColor mBackColor = QColor(0, 0, 0);
    QColor mFrameColor = QColor(0, 0, 0);
    QColor mCaretColor = QColor(0, 0, 0);
    QColor mDirtylinescolor = QColor(0xFF, 0x99, 0x99);
    QColor mGutterBackgroundColor = QColor(0, 0, 0);
    QColor mGutterSeparationLineColor = QColor(0, 0, 0);
    QColor mLineNumbersColor = QColor(0, 0, 0);
    QColor mTextColor = QColor(0, 0, 0);
    QColor mTextselectioncolor = QColor(0, 0, 0);
    bool mDrawFrame = false;
    bool mDisplaydirtylines = false;
    bool mDisplayInvisibleCharacters = false;
    bool mDisplayLineNumbers = false;
    bool mDisplayrightmarginmarker = false;
    bool mEnablelinefoldings = false;
    bool mThickInsertionPoint = true;
    QString mTextFont;
    int mTextSize = 0;
    QString mLinenumberstextfont = QStringLiteral("System");
    int mLinenumberstextsize = 9;
    int mLeftMarginOffset = 0;
    int mRightmargin = 0;
    int mlineNumOffset = 0;
    int mTextHeight = 0;

    // Made by const readers too (Text, TextLength), together with the blinker.
    mutable std::shared_ptr<GapBuffer> mTextstorage;
    mutable std::unique_ptr<CaretBlinker> mCaretBlinker;
    std::shared_ptr<LineManager> mLines;
    mutable std::unique_ptr<UndoManager> mUndomgr;
    std::shared_ptr<LineHighlighter> mHighlighter;
    std::shared_ptr<ModifiedLineRangeManager> mModifiedlines;
    std::unique_ptr<ModifiedLineRange> mVisibleLineRange;
    std::unique_ptr<CharSelectionManager> mHighlightedranges;
    std::function<void()> mMenuRefresh;

    static CodeEditField *mCurrentfocusedfield;
};
