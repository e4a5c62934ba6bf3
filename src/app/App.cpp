#include "app/App.h"

#include <QtGlobal>

namespace {
App *current = nullptr;
}

App::App()
    : colorBackColor(QColor::fromRgb(0, 0, 0)), colorBorderColor(QColor::fromRgb(0, 0, 0)),
      colorCaretColor(QColor::fromRgb(0, 0, 0)), colorDirtyLinesColor(QColor::fromRgb(0, 0, 0)),
      colorGutterColor(QColor::fromRgb(0, 0, 0)),
      colorGutterDividerColor(QColor::fromRgb(0, 0, 0)),
      colorLineNumberColor(QColor::fromRgb(0, 0, 0)), colorTextColor(QColor::fromRgb(0, 0, 0)),
      colorTextSelectedColor(QColor::fromRgb(0, 0, 0)), useKovrinType(QStringLiteral("08G")),
      usePortName(QStringLiteral("COM1")), useSyntaxName(QStringLiteral("KOVRIN"))
{
    previous_ = current;
    current = this;
}

App::~App()
{
    if (current == this)
        current = previous_;
}

App &theApp()
{
    Q_ASSERT_X(current, "theApp", "no App object exists");
    return *current;
}

bool hasApp() { return current != nullptr; }

void App::LoadOptionsDefault() { useLanguage = QStringLiteral("English"); }

void App::Event_Open() { LoadOptions(); }

void App::Event_Close() { SaveOptions(); }

void App::Close() { SaveOptions(); }

void App::LoadOptions() { LoadOptionsDefault(); }

bool App::SaveOptions() { return true; }
