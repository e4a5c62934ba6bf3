/*
 * Groups key presses under one id by kind and age.
 */
#include "text/UndoEventClock.h"

#include "platform/Ticks.h"

#include <climits>

int UndoEventClock::forKeyPress(Edit kind)
{
    const bool stale = platform::Ticks() - mOpenedAt > 180;
    if (mCurrent == 0 || kind != mLastKind || stale)
        openGroup();
    mLastKind = kind;
    return mCurrent;
}

int UndoEventClock::openGroup()
{
    // After INT_MAX ids restart at 1, because 0 means no open group.
    mLastId = mLastId == INT_MAX ? 1 : mLastId + 1;
    mCurrent = mLastId;
    mOpenedAt = platform::Ticks();
    return mCurrent;
}
