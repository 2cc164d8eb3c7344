// The Kestrelforge edition, QVMODKF.EXE: the same program with the edition's commands, among them the generator of
// Kestrelforge applications.
#include "windows/pdm/editor_ids.h"
#include "windows/support/journey.h"

namespace qv {
namespace {

class KfApplicationJourney : public Journey {};

TEST_F(KfApplicationJourney, TheEditionOffersTheGenerator) {
    StartEdition(CopyIn("data/samples/BOOKSHOP.PDM"));
    EXPECT_EQ(MenuItem(IDM_GENERATE_KF_APPLICATION).path, "Interface|4GL Generation|Kestrelforge Application");
    Screenshot("journey_kf_edition");
    Exit();
}

}  // namespace
}  // namespace qv
