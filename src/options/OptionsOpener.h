#pragma once
// Opens the options window on an editor window, modally, on the page shown when it last
// closed. The File and View menus' "Options..." items and the toolbar's Options button call
// it; repaintLabelStrip is true for the File item and the toolbar button.

class OptionsCaller;

void OpenOptionsWindow(OptionsCaller &caller, bool repaintLabelStrip);
