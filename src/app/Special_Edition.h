#pragma once
// The edition this program is built as, and the notice that tells the user about it.

#include <QString>

namespace Special_Edition
{

// The edition's build configuration. A standard edition has an empty text.
struct Edition {
    QString text;
    bool forWin = true;
    bool forMac = true;
    bool forLin = true;
    QString requiredBuildVersion;
};

// The edition text; empty for a standard edition.
QString Special_Edition_Text();
// The whole configuration of the edition built.
Edition edition();
// The version of the build tool that built the program.
QString buildToolVersion();

// Builds of the notice's own tests configure another edition here; empty restores the built one.
void overrideEdition(const Edition *edition);

} // namespace Special_Edition

namespace CrossPlatform
{

// Tells the user which edition runs when that has changed since the last start, warns about
// a special edition used on the wrong platform or built with another tool version, and keeps
// what it said in App.numSpecialEditionLen.
void AnnounceSpecialEdition();

} // namespace CrossPlatform
