#include "KOVRINserialport.h"
