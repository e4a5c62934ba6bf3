#pragma once
// The converter of a program for the older chips into one for the Q2 chips. One object
// serves one conversion: Convert reads the source twice, an analysis pass that collects the
// program's pins and symbols, then an output pass that writes the header and every line.
// Whatever is not converted (blanks, comments, directive lines) is copied unchanged.

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class QSaveFile;

namespace conversion
{

struct ConvertToQ2Probe;

class ConvertToQ2
{
public:
    ConvertToQ2();
    ~ConvertToQ2();
    ConvertToQ2(const ConvertToQ2 &) = delete;
    ConvertToQ2 &operator=(const ConvertToQ2 &) = delete;

    // Converts the .bas file at path into path's ".bq2" (with "-DEBUG": path + ".$$1" and
    // path + ".$$$"). true when the source was read and every output was committed; on false
    // nothing partial is left behind and errorText() says why.
    bool Convert(const QString &switches, const QString &path);
    QString errorText() const { return errorText_; }

    // Who hears the converter's failure hook. The hook itself shows and writes nothing; the
    // observer exists so that tests can see its calls. An empty function removes it.
    static void setFailedObserver(std::function<void(const QString &)> observer);

private:
    friend struct ConvertToQ2Probe;

    // ---- Frame -----------------------------------------------------------------------
    bool ParseFile(int pass, const QString &path);
    void ParseLine();
    void ShowConvertedOnDate();
    void Failed(const QString &message);
    void WriteLine(const QString &line);
    bool ReadSource(const QString &path, QStringList &lines);
    bool OpenOutput(const QString &name);
    bool CloseOutput();

    // ---- Header ----------------------------------------------------------------------
    void DumpPins();
    void DumpPinsForKovrin(const QString &indent, const QString &target);
    void DumpDirsForKovrin(const QString &indent, const QString &target);
    void DumpPin(const QString &indent, const QString &target, const QString &code);
    QString PinDescription(const QString &fullCode) const;
    void FixVars();

    // ---- Analogue channels -----------------------------------------------------------
    void UseAdcPin(const QString &code);
    QString ReMappedAdcSetup(const QString &target) const;
    QString GetAdcSetupMask(const QString &target) const;
    QString GetAdcSetupValue(const QString &target) const;

    // ---- Pin maps, pin numbers and pin lists -----------------------------------------
    QString DumpMapTo(const QString &target, const QString &code);
    QString MapTo(const QString &code);
    QString Readable(const QString &prefix, const QString &code) const;
    QString WhichPort(const QString &code) const;
    QString ConvertPin(int n, const QString &kind, const QString &port);
    QString ConvertVar(const QString &name, const QString &kind, const QString &port);
    void PinNumber(const QString &kind, const QString &port);
    void PinList_Part(const QString &kind);
    void ParseTime();

    // ---- Lexer -----------------------------------------------------------------------
    void GetWordInit();
    void SetCharType(const QString &chars, int charClass);
    void SetCharAlso(const QString &chars, int bits);
    void GetChar();
    int GetType() const;
    int GetAlso() const;
    bool IsType(int mask) const;
    bool IsAlso(int mask) const;
    void GetWordFirst();
    void GetWord();
    void AddThenGetWord();
    void ParseNumber(int base);
    void SkipSpaces();
    int ClassOf(QChar ch) const;

    static QString Space(int n);
    static QString Spaces(int n);
    static QString Pad(const QString &text, int n);
    QString PinCase(const QString &text) const;
    QString NumCase(const QString &text) const;
    static void AddDesc(QString &list, const QString &word);

    // ---- Statements ------------------------------------------------------------------
    void ParseStatement();
    void StatUnknown();
    void StatLet();
    void StatDo();
    void StatIf();
    void Dispatch(const QString &command);

    // ---- Conversions of pins, commands and timings -----------------------------------
    QString ConvertXXX(const QString &word, const QString &kind, const QString &port);
    QString FixSpeedConstant(const QString &word);
    QString FixBaudRate(const QString &word);
    void PinList(int count, const QString &kind);
    void TimePeriod(const QString &kind);
    void PinAndTime(const QString &kind);
    void StatPause();
    void StatSetFreq();
    void StatSetTimer();
    void StatHPwm();
    void StatHPwmDuty();
    void StatHSerIn();
    void StatInfraIn();
    void StatInfraOut();
    void StatKbIn();
    void StatKeyIn();
    void StatKeyLed();
    void StatPulsIn();
    void StatPwmDuty();
    void StatPwmOut();
    void StatReadAdc();
    void StatSerRxd();
    void StatServo();
    void StatSwitch();
    void SkipPwmDivConstant();

    // ---- Symbols and constant expressions --------------------------------------------
    void Symbol();
    QString kExpr(const QString &name);
    QString Constant(const QString &name);
    void FixVar(const QString &name);
    int SymbolIndex(const QString &name) const;
    bool AtDefinitionEnd() const;

    // ---- Options ---------------------------------------------------------------------
    bool convertTo20Q2 = false;
    bool convertTo28Q2 = false;
    bool convertTo40Q2 = false;
    int convertCount = 0;
    QString convertToKovrinType;
    bool updatePinNumInline = false;
    bool updatePinVarInline = false;
    bool numericPinNumbers = false;
    bool lowercaseNum = false;
    bool lowercaseVar = false;
    bool humanReadable = false;
    bool debugging = false;
    bool showReport = false;
    int inMHz = 0;
    int outMHz = 0;

    // ---- Passes, files and lines -----------------------------------------------------
    int pass = 0;
    std::unique_ptr<QSaveFile> tos;
    QString l;
    QString o;
    bool inRem = false;
    bool skipBlank = false;
    QString errorText_;

    // ---- Lexer state -----------------------------------------------------------------
    QChar c;
    int cLen = 0;
    bool cEol = true;
    int xPtr = 1;
    std::array<int, 256> xType{};
    std::array<int, 256> xAlso{};
    QString w;
    QString u;
    int t = 4;
    int v = 0;
    bool directiveExpected = false;

    // ---- Statement state -------------------------------------------------------------
    QString portName;
    QString commandW;
    int pinListCount = 0;

    // ---- Facts collected over both passes --------------------------------------------
    QStringList symNam;
    QStringList symVal;
    QStringList symUse;
    QStringList symInc;
    int symTop = 0;
    QHash<QString, int> symIndex;       // name in capitals -> index into the arrays
    QList<QSet<QString>> symIncMembers; // the names of each symInc set, for a quick test
    QString pinUse;
    QString adcSetup;
    bool dumpedAnyPins = false;
};

} // namespace conversion
