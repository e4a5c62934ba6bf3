#pragma once
// The About window, also the splash screen of the first editor window: the product logo (an
// OEM edition's own from its oem folder), the version line, the information text and the
// support link. Every text is built when the window opens; closing it destroys it.

#include <QDialog>
#include <QImage>
#include <QString>

class QCloseEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class KOVRINAbout : public QDialog
{
    Q_OBJECT

public:
    // The one window, built (and its Event_Open run) when none is open.
    static KOVRINAbout *Instance();

    // Help > About, of the application and of the editor window: shows the window modally
    // and returns when it has closed.
    static void ShowModal();
    // The last step of the first editor window's Open: when App.flgShowSplashScreen is set,
    // clears it and shows the window modally, so later windows show none.
    static void ShowSplashScreen();

    // The link's address, as the label shows it and the click opens it.
    QString supportAddress() const;

    QWidget *canvasSplashLogo = nullptr;
    QWidget *canvasOemSplashLogo = nullptr;
    QLabel *lblVersion = nullptr;
    QPlainTextEdit *txtInformation = nullptr;
    QLabel *lblGeneric = nullptr;
    QLabel *lblSupportLinkLinMac = nullptr;
    QLabel *lblSupportLinkWin = nullptr;
    QPushButton *btnOkay = nullptr;
    QLabel *lblTelephoneText = nullptr;
    QLabel *lblTelephoneNumber = nullptr;

    // The OEM logo, scaled to fit; null until LoadOemSplashScreen makes one.
    QImage picOemSplashImage;

    // Link handlers, alike for both link labels.
    void lblSupportLink_MouseEnter();
    void lblSupportLink_MouseExit();
    bool lblSupportLink_MouseDown();

protected:
    virtual void Event_Open();
    void closeEvent(QCloseEvent *event) override;
    void reject() override;
    void accept() override;

private:
    explicit KOVRINAbout(QWidget *parent = nullptr);
    void App_Foreign();
    void LoadOemSplashScreen();
    void canvasSplashLogo_Paint(QPainter &g);
    void canvasOemSplashLogo_Paint(QPainter &g);

    bool closed_ = false;
};
