// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Handlers.h"

// Until the tone dialog is built, "Тон…" opens nothing; the dialog's own handler file takes
// this one's place.
void OpenToneDialog(App&) {}
