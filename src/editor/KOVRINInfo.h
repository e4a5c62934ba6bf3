#pragma once
// The configuration-details window: the configuration report in a read-only text area, with
// OK and Copy. Opened from Help > Configuration Details and by CrossPlatform::Crashed, which
// puts the problem above the report. One window at a time: closing it (OK, the close box or
// Esc) destroys it, and the next use builds a new one.

#include <QDialog>
#include <QString>

class QCloseEvent;
class QResizeEvent;
class QPlainTextEdit;
class QPushButton;

class KOVRINInfo : public QDialog
{
    Q_OBJECT

public:
    // The one window, built (and its Event_Open run) when none is open.
    static KOVRINInfo *Instance();

    // Help > Configuration Details: the report alone, titled after the program, shown
    // modally. Returns when the window has closed.
    static void ShowFromHelpMenu();
    // The problem report's form: the head above the report, shown modally.
    static void ShowWithHead(const QString &title, const QString &head);

    // Sets the title and fills the text area with text followed by the configuration report.
    // Does not show the window.
    void ShowConfigurationDetails(const QString &title, const QString &text);
    void App_Foreign();

    // The report as built, which Copy puts on the clipboard unchanged.
    QString report() const { return report_; }

    QPlainTextEdit *txtDisplay = nullptr;
    QPushButton *btnOkay = nullptr;
    QPushButton *btnCopy = nullptr;

protected:
    virtual void Event_Open();
    virtual void Event_Close();
    void closeEvent(QCloseEvent *event) override;
    // The text area grows with the window; the buttons keep their distance to the right and
    // bottom edges.
    void resizeEvent(QResizeEvent *event) override;
    // Every way out (Esc included) takes the close path, so Event_Close always runs.
    void reject() override;
    void accept() override;

private:
    explicit KOVRINInfo(QWidget *parent = nullptr);
    void layOut();
    void btnOkay_Action();
    void btnCopy_Action();

    QString report_;
    bool closed_ = false;
};
