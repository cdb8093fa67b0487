#include "ui/building_limit_popup.h"
