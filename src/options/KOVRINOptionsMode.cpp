// The Mode page: the chip types the edition allows, the selected type's parts, and the
// firmware check that can switch to the chip on the cable.

#include "options/KOVRINOptions.h"

#include "app/AllowedKovrin.h"
#include "app/App.h"
#include "app/CrossPlatform.h"
#include "app/Foreign.h"
#include "options/FirmwareDecision.h"
#include "programming/ChipTypes.h"
#include "programming/Firmware.h"

namespace
{

const QString kRowPrefix = QStringLiteral("KOVRIN-");

constexpr int kNote = 64;
constexpr int kYesNoQuestion = 36;

QString firmwareCheckTitle()
{
    return Foreign::Foreign(11590, QStringLiteral("Firmware Check"));
}

} // namespace

void KOVRINOptions::BindModeEvents()
{
    connect(mMode_popKovrinType, &QComboBox::currentIndexChanged, this,
            &KOVRINOptions::Mode_popKovrinType_Change);
    connect(mMode_btnFirmware, &QPushButton::clicked, this,
            &KOVRINOptions::Mode_btnFirmware_Action);
}

void KOVRINOptions::AddKovrin(const QString &chipType)
{
    if (Kovrin::IsAllowedKovrin(chipType))
        mMode_popKovrinType->AddRow(kRowPrefix + chipType);
}

void KOVRINOptions::Mode_popKovrinType_Open()
{
    for (const QString &type : Kovrin::OfferedKovrinTypes())
        AddKovrin(type);
    // A single type leaves nothing to choose; the row is still selected and shown.
    mMode_popKovrinType->setEnabled(mMode_popKovrinType->count() > 1);
}

void KOVRINOptions::Mode_popKovrinType_Change()
{
    if (mMode_popKovrinType->ListIndex() < 0)
        return;
    useKovrinType = mMode_popKovrinType->currentText();
    if (useKovrinType.left(kRowPrefix.size()).compare(kRowPrefix, Qt::CaseInsensitive) == 0)
        useKovrinType.remove(0, kRowPrefix.size());
    mMode_lblPicDescription->setText(CrossPlatform::GetPicMicroName(useKovrinType));
}

void KOVRINOptions::LoadKovrinType()
{
    PopupMenu *pop = mMode_popKovrinType;
    const QString wanted = kRowPrefix + useKovrinType;
    int selected = -1;
    // Every row is compared: with equal rows the last one wins.
    for (int row = 0; row < pop->count(); ++row)
        if (pop->itemText(row).compare(wanted, Qt::CaseInsensitive) == 0)
            selected = row;
    if (selected < 0 && pop->count() > 0)
        selected = 0;
    // A new window has no row selected, so this raises the Change step, which sets the
    // working type and the description. An empty list keeps the loaded type.
    if (selected >= 0)
        pop->setListIndex(selected);
}

void KOVRINOptions::Mode_btnFirmware_Action()
{
    const QString report = Kovrin::CheckFirmware(useKovrinType, usePortName);
    QStringList rows;
    for (int row = 0; row < mMode_popKovrinType->count(); ++row)
        rows << mMode_popKovrinType->itemText(row);
    const FirmwareDecision decision =
        DecideFirmwareReport(report, theApp().flgAllowFirmwareCheckKovrinAutoChange, rows,
                             mMode_popKovrinType->ListIndex());
    switch (decision.kind) {
    case FirmwareDecision::Nothing:
        return;
    case FirmwareDecision::Show:
        CrossPlatform::Say(report, kNote, firmwareCheckTitle());
        return;
    case FirmwareDecision::Ask: {
        const QString question = report + CrossPlatform::lineBreak() + CrossPlatform::lineBreak() +
                                 Foreign::Foreign(11823, QStringLiteral("Change KOVRIN type?"));
        if (CrossPlatform::MsgBox(question, kYesNoQuestion, firmwareCheckTitle()) == 6)
            mMode_popKovrinType->setListIndex(decision.row);
        return;
    }
    }
}
