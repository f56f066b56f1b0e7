// SPDX-License-Identifier: MIT
// On the desktop the saved file is where the player looks for it.
#include "save/LogDelivery.h"

void DeliverSavedLog(const QString& /*name*/)
{
}
