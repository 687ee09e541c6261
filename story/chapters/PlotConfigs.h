// The story chapters: chained story pages ("PlotShowUI") whose outcome lands in the saved game.
//
// SanguoPlotConfig ends the opening chapter, after the tutorial level is won: page `content1`, then
// the choice "抉择" / "你选择谁来成为汉室皇帝？" between the two warlords (yes: history "9999", the
// first warlord, page `paskPlot`; no: history "10000", the second, page `quadePlot`), then page
// `crossPlot`, then the camp scene.
// TarvinPlotConfig opens the special chapter in the camp: page `content`, then the story progress
// becomes 8 (TarvinFinished).
//
// The texts are data files named by the game configuration (sanguoPlotConfig, tarvinPlotConfig). The
// chapters keep no state: each step is the continuation of the page or the message before it.
#pragma once
#include <functional>
#include <string>

namespace GameScripts::UI {
struct ContentInfo;
}

namespace GameScripts::Game::Plot {

// Where the chapters show their pages, messages and scene change; tests install their own.
struct ChapterServices {
  static inline std::function<void(const std::string& text, std::function<void()> next)> openPage;
  static inline std::function<void(const UI::ContentInfo&)> showMessage;
  static inline std::function<void()> toMainScene;
  static void OpenPage(const std::string& text, std::function<void()> next);
  static void ShowMessage(const UI::ContentInfo& page);
  static void ToMainScene();
};

class SanguoPlotConfig {
 public:
  std::string content1, paskPlot, quadePlot, crossPlot;
  // The captions of the choice: the first warlord (西凉) and the second (江东).
  std::string firstWarlord = "西凉董卓", secondWarlord = "江东孙策";

  // The configured chapter (read once from its data file).
  static SanguoPlotConfig& Instance();
  static SanguoPlotConfig Load(const std::string& file);

  void Show();
  void FinishedContent1();
  void FinishedPlot();
  void ToMainScene();
};

class TarvinPlotConfig {
 public:
  std::string content;
  static TarvinPlotConfig& Instance();
  static TarvinPlotConfig Load(const std::string& file);
  void Show();
  void FinishedContent();
};

// Fills the lower modules' seams (the level battle's chapter after the tutorial, the camp's
// special-chapter start).
void RegisterChapters();

}  // namespace GameScripts::Game::Plot
