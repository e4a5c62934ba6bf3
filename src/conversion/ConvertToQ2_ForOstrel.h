#pragma once
// The conversion window: shows the choice of the last conversion, lets the user pick the
// target chips and the inline options, builds the switch string and converts. It can only be
// left through Convert or Cancel: no close box, Esc does nothing, and neither button is a
// default button that Return would press.

#include <QDialog>
#include <QPointer>

#include <array>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

class ConvertToQ2_ForOstrel : public QDialog
{
    Q_OBJECT

public:
    // The open window, or a new one after its opening has run.
    static ConvertToQ2_ForOstrel *Instance();

    // Brings the enabled state of the controls up to date with the choice.
    void SettingsChanged();

    // The switch words of the target buttons by index (28Q2 and 40Q2, 28Q2, 40Q2, 20Q2).
    static QString switchWord(int index);

    QGroupBox *grpConversion = nullptr;
    std::array<QRadioButton *, 4> optConvert{};
    QButtonGroup *optConvertGroup = nullptr;
    QGroupBox *grpOptions = nullptr;
    QCheckBox *chkInlineNum = nullptr;
    QCheckBox *chkInlineVar = nullptr;
    QPushButton *btnCancel = nullptr;
    QPushButton *btnConvert = nullptr;

protected:
    void Event_Open();
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    ConvertToQ2_ForOstrel();
    void App_Foreign();
    void optConvert_Action(int index);
    void chkInlineNum_Action();
    void chkInlineVar_Action();
    void btnConvert_Action();
    void btnCancel_Action();

    static QPointer<ConvertToQ2_ForOstrel> &instance();
};
