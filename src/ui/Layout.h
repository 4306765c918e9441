#pragma once

struct App;

void FormResize(App& app);
