#include "app/KOVRINserialport.h"
