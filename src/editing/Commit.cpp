#include "editing/Commit.h"

#include "ui/App.h"

// Placeholder until this subsystem is written.
void CommitField(App&, FieldId) {}
