#pragma once
// The syntax-colours window: every context of one syntax definition as a row of a tree, with
// its text colour, background colour and bold, italic and underline flags. Each change goes
// into the context object at once (the definition is the opener's, shared by the edit
// controls), so there is nothing to cancel. Save XML writes the whole definition to a file
// chosen in a save dialog and names the definition after that file.
//
// A new window is made for every showing; show() runs it modally and answers whether
// anything was changed. Every way of closing it (OK, Esc, the close box) only closes it.

#include <QDialog>
#include <QString>

#include <memory>

class HighlightContext;
class HighlightDefinition;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

class SyntaxColors : public QDialog
{
    Q_OBJECT

public:
    // The list's row height, the height of the button strip below it and the window's width.
    static constexpr int RowHeight = 24;
    static constexpr int ButtonStrip = 52;
    static constexpr int WindowWidth = 278;

    explicit SyntaxColors(QWidget *parent = nullptr);
    ~SyntaxColors() override;
    Q_DISABLE_COPY(SyntaxColors)

    // Lists the definition's contexts, shows the window modally and returns whether a colour
    // or a flag was changed while it was open. A null definition shows nothing: false.
    bool show(std::shared_ptr<HighlightDefinition> definition);

    // Sets the button captions in the language in force.
    void App_Foreign();

    QTreeWidget *definitionColors() const { return mDefinitionColors; }
    QPushButton *btnOk() const { return mBtnOk; }
    QTimer *sizeTimer() const { return mSizeTimer; }
    QPushButton *btnSave() const { return mBtnSave; }

    // The context a row stands for; null for a row without one.
    static std::shared_ptr<HighlightContext> contextOf(const QTreeWidgetItem *row);
    // The rows shown: rows whose every ancestor is expanded.
    int shownRowCount() const;

    // The file name offered by Save XML for a definition name: the name cut before its first
    // "(Modified)" (any letter case) and trimmed, then " (Modified).xml".
    static QString proposedFileName(const QString &definitionName);
    // The definition name a saved file gives: its file name without a final ".xml" (any
    // letter case); any other name is taken whole.
    static QString nameFromFileName(const QString &fileName);

    // Set by a save that wrote its file during this showing, with that file's absolute path
    // and the name it gave the definition. A failed save leaves all three as they were.
    bool didSaveXmlFile = false;
    QString lastSaveXmlFileName;
    QString lastSaveXmlName;

protected:
    void definitionColors_ExpandRow(QTreeWidgetItem *row);
    void definitionColors_Open();
    void definitionColors_CellAction(QTreeWidgetItem *row, int column);
    // A press on a cell; true swallows it.
    bool definitionColors_CellClick(QTreeWidgetItem *row, int column);
    void definitionColors_CollapseRow(QTreeWidgetItem *row);
    bool definitionColors_SortColumn(int column);
    void btnOk_Action();
    void sizeTimer_Action();
    void btnSave_Action();

    // Adds one row per context below parent (the top level for null), each folder expanded
    // at once, then fits the window's height to the rows shown.
    void ShowContexts(const QList<std::shared_ptr<HighlightContext>> &contexts,
                      QTreeWidgetItem *parent);
    void showDefinition();

    // Esc closes through the close path, like the close box.
    void reject() override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Layout();
    void fitHeight();
    void placeControls();
    // Runs the colour chooser for a colour cell and stores a confirmed colour.
    void chooseColor(const std::shared_ptr<HighlightContext> &context, int column);

    std::shared_ptr<HighlightDefinition> definition;
    bool result = false;

    QTreeWidget *mDefinitionColors = nullptr;
    QPushButton *mBtnOk = nullptr;
    QPushButton *mBtnSave = nullptr;
    QTimer *mSizeTimer = nullptr;
};
