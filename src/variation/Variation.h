#pragma once

struct App;

void Button_variantClick(App& app);
