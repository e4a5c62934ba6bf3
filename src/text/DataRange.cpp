#include "DataRange.h"

void DataRange::setLength(int value)
{
    if (value == mLength)
        return;
    mLength = value;
    Event_LengthChanged();
}

bool DataRange::inRange(int index) const
{
    const int start = offset();
    return start <= index && index < start + mLength;
}
