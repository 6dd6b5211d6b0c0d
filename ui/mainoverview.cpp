#include "ui/main.h"

#include "ui/familyoverview.h"
#include "ui/widgets/fontlist.h"
#include "ui/widgets/limitedtextedit.h"

// The overview shows the font list's entries and shares its selection; a choice in it is a
// choice of the font list's entry.
void TForm1::FamilyOverview1Click() {
    if (!m_overview) {
        m_overview = new TFamilyOverview(Fonts, Schrift, m_coverage, this);
        react(m_overview, &TFamilyOverview::entryChosen, &TForm1::FontsClick);
    }
    m_overview->showOverview();
}
