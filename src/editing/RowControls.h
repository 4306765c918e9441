#pragma once

struct App;

// Shows or hides the controls of row 1..10 that come and go with it: its seven fields and
// their spins, its fine spin and its six letter labels. Row 10's threshold spin stays hidden
// whatever is asked, since that threshold is fixed at 1.
void ShowRow(App& app, int row, bool visible);
