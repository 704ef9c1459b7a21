#pragma once
// One table per dialog resource, each in its own file; FindDialogTemplate is the way in.

#include "resources/DialogTemplate.h"

namespace tx::tables {

DialogTemplate Dialog100();  // About
DialogTemplate Dialog101();  // camera id
DialogTemplate Dialog102();  // communication
DialogTemplate Dialog103();  // main dialog
DialogTemplate Dialog104();  // LUT editor
DialogTemplate Dialog105();  // progress
DialogTemplate Dialog106();  // flash area selection
DialogTemplate Dialog117();  // terminal
DialogTemplate Dialog118();  // user id

// The pages, each named after its tab.
DialogTemplate UserATemplate();
DialogTemplate UserBTemplate();
DialogTemplate UserCTemplate();
DialogTemplate UserDTemplate();
DialogTemplate UserETemplate();  // iris lens: created, never listed
DialogTemplate FactoryATemplate();

MenuTemplate Menu601();

}  // namespace tx::tables
