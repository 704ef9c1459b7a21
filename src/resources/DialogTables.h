#pragma once
// One table per dialog resource, each in its own file; FindDialogTemplate is the way in.

#include "resources/DialogTemplate.h"

namespace tx::tables {

DialogTemplate Dialog100();      // About
DialogTemplate Dialog101();      // camera id
DialogTemplate Dialog102();      // communication
DialogTemplate Dialog103();      // main dialog
DialogTemplate Dialog104();      // LUT editor
DialogTemplate Dialog105();      // progress
DialogTemplate Dialog106();      // flash area selection
DialogTemplate Dialog107();      // page "Factory A"
DialogTemplate Dialog112();      // page "User A"
DialogTemplate UserBTemplate();  // page "User B"
DialogTemplate Dialog114();      // page "User C"
DialogTemplate Dialog115();      // page "User D"
DialogTemplate Dialog117();      // terminal
DialogTemplate Dialog118();      // user id
DialogTemplate Dialog123();      // page "User E" (iris lens)
MenuTemplate Menu601();

}  // namespace tx::tables
