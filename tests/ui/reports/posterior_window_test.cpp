// The probabilities window on the headless screen: P (or p) in the probable remedies opens it
// beside the listing, Esc brings the listing back unchanged; the notice under the listing names the
// probability's first when the two first places differ.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "screen_kit/commands.h"
#include "reports/screens/result_windows.h"
#include "reports_fixture.h"
#include "screen_picture.h"

namespace vermol {
namespace {

using testing::kDozen;
using testing::ReportsHarness;

// Scripts keyboard sessions against the probabilities window and compares what the headless
// terminal shows after the steps with a fixed picture. Keys and checks are queued on the harness
// first; they are played when Walk grades the dozen symptoms and opens the case summary, whose
// windows consume the queue. The checks therefore run inside Walk and share the captured listing,
// which must outlive that call.
constexpr std::string_view kRemediesTitle = "-=- Remedios probables -=-";
constexpr std::string_view kPosteriorTitle = "-=- Probabilidades -=-";

// The script must close every window itself, because the summary is expected to return cmd::kNone.
// The count of remaining steps catches a walk that ends early, whose later checks would otherwise
// be skipped without a failure.
void Walk(ReportsHarness& h) {
  MainApplication& app = h.Start();
  h.Grade(kDozen);
  app.SetHelpContext(hc::kSymptomPage);
  EXPECT_EQ(OpenCaseSummary(h.Results(), *app.GetDesktop()), cmd::kNone);
  EXPECT_EQ(h.terminal.StepsLeft(), 0u);
}

TEST(PosteriorWindow, BothCasesOfPOpenItAndEscGoesBackToTheListing) {
  ReportsHarness h;
  std::vector<std::string> listing;
  h.terminal.Key(key::kEnter);
  h.Then([&] {
    listing = h.terminal.Lines();
    EXPECT_TRUE(h.Shows("----------------------------  M\xA0s probable : GRAPHITES (34 %)"));
  });
  h.terminal.Keys("P");
  h.Then([&] {
    // GRAPHITES leads here with 34 % and has no place number from the analysis, while MENYANTHES,
    // 1/ there, is only fourth with 4 %. The dozen thus gives two different orders, so mixing up
    // the two rankings would show.
    EXPECT_TRUE(testing::ShowsPicture(h.terminal, 0, R"picture(
Systema experto "Vermol" 2.7 (10.2004)                 Lunes  5 Enero 2004  9:07
┌────╔════════════════════════ -=- Probabilidades -=- ═════════════════════════╗
│    ║     Remedio              Probabilidad   Lugar en el análisis            ║
│El p║                                                                         ║
│   s║  1/ GRAPHITES                    34 %       -                           ║
│    ║  2/ AMMONIUM CARBONICUM          11 %       -                           ║
│S  T║  3/ ANTIMONIUM CRUDUM             7 %      4/                           ║
│S  M║  4/ MENYANTHES                    4 %      1/                           ║
│S  F║  5/ SPONGIA TOSTA                 3 %       -                           ║
│S  A║  6/ BELLIS PERENNIS               2 %       -                           ║
│S  A║  7/ CISTUS CANADENSIS             2 %       -                           ║
│S  E║  8/ ARANEA DIADEMA                2 %      2/                           ║
│S  A║  9/ KALI PHOSPHORICUM             2 %       -                           ║
│S  A║ 10/ CALCAREA CARBONICA            2 %       -                           ║
│S  A║ ----------------------------                                            ║
│S  D║ Lectura de las probabilidades :                                         ║
│S  M║   La de cada remedio dadas las respuestas, con un modelo sencillo: un   ║
│S  A║   síntoma del cuadro está presente más a menudo cuanto más alto es su   ║
│    ║   grado; un síntoma ajeno, cuanto más común es entre los remedios.      ║
│   -║   Calibrada en casos simulados y clásicos: de los casos cuyo primero    ║
│    ║   tiene 70 %, unos 70 de cada 100 aciertan. Es una segunda opinión; la  ║
│    ║   incertidumbre del análisis no es una probabilidad de error.           ║
│    ║   "=" : el mismo lugar en ambas clasificaciones.                        ║
└────╚═════════════════════════════════════════════════════════════════════════╝
 Alt-X Abandonar │  F1 Principio │  Esc Retorno
)picture"));
    EXPECT_EQ(h.app->HelpContext(), hc::kProbabilities);
  });
  h.terminal.Key(key::kEsc);
  h.Then([&] {
    // Comparing whole screens also catches cells the closed window left behind.
    EXPECT_EQ(h.terminal.Lines(), listing);
    EXPECT_EQ(h.app->HelpContext(), hc::kRemedies);
  });
  h.terminal.Keys("p");
  h.Then([&] { EXPECT_TRUE(h.Shows(kPosteriorTitle)); });
  // One Esc each for the probabilities, the remedies and the summary, so that the summary ends
  // with cmd::kNone.
  h.terminal.Key(key::kEsc).Key(key::kEsc).Key(key::kEsc);
  Walk(h);
}

}  // namespace
}  // namespace vermol
