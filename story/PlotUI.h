// PlotUI: the opening screen of a new run, living in the init scene. It hosts the opening story
// machines (startPlot, scene1Plot .. scene4Plot, each on its own object: a machine plays while its
// object is active) and the choosers of the leading character, and chains them: opening → look and
// name (CharacterChooser) → talent bundle (BornSelect) → first story scene. Its skip button sends
// "PlotEnd" to the scene machine that is playing.
// A second chain is wired beside it (difficulty → balanced attributes → attribute type with a
// random feature → first story scene); the shipped opening does not enter it.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/UiEvent.h"
#include "story/NewRunChoosers.h"

namespace eng::ui {
class Button;
class Text;
class Toggle;
class InputField;
}  // namespace eng::ui
namespace GameScripts::Scene {
class InitScene;
}

namespace GameScripts::UI {
class CharacterEditor;
namespace BeginChoose {

// The look and the name. The look is the character editor's figure; each preset toggle puts one
// look JSON on it, and so does a custom character loaded in the editor.
class CharacterChooser : public eng::Component {
 public:
  eng::Ref<CharacterEditor> characterEditor;
  eng::Ref<eng::ui::InputField> inputName;
  eng::Ref<eng::ui::Button> btnSure;
  eng::Ref<eng::ui::Text> textLook;
  std::vector<eng::Ref<eng::ui::Toggle>> lookToggles;
  std::vector<std::pair<std::string, std::string>> looks;  // (shown name, look JSON)
  std::string characterJson;  // the look chosen now
  // Raised with the entered name once the name and the look are acceptable.
  eng::ui::UiEvent<std::string> onSelected;
  void Awake() override;
  void OnDestroy() override;
  void Sure();
  void ChooseLook(size_t i);
  // A look announced by the editor ("onRoleEditorCharacterChanged").
  void OnLookAnnounced(std::string json);
};

// The talent bundle and the base attribute.
class BornSelect : public eng::Component {
 public:
  std::vector<eng::Ref<eng::GameObject>> talentItems;  // nodes of the "talentItem" template
  eng::Ref<eng::ui::Button> btnRoll, btnSure;
  std::vector<eng::Ref<eng::ui::Toggle>> options;  // one per bundle
  eng::Ref<eng::ui::Text> textAttribute;
  int current = 0;
  std::vector<std::pair<std::string, int>> result;
  eng::ui::UiEvent<> onSelected;
  // The camp module sets up a talent node (TalentItem.Setup(id, false, level)); without it the
  // node's name text is written directly.
  static std::function<void(eng::GameObject* node, const std::string& id, int level)> setupNode;
  void Awake() override;
  void SetupTalents();
  void Sure();
};

// Title: a toggle writes its title into the text field; the button raises the text.
class TitleChooser : public eng::Component {
 public:
  std::vector<std::pair<std::string, eng::Ref<eng::ui::Toggle>>> titleTgs;
  eng::Ref<eng::ui::Button> btnSure;
  eng::Ref<eng::ui::InputField> textTitle;
  eng::ui::UiEvent<std::string> onSelected;
  void Awake() override;
};

}  // namespace BeginChoose

class PlotUI : public eng::Component {
 public:
  eng::Ref<BeginChoose::CharacterChooser> characterChooser;
  eng::Ref<BeginChoose::BornSelect> bornSelect;
  eng::Ref<BeginChoose::DiffChooser> diffChooser;
  eng::Ref<BeginChoose::OriginChooser> originChooser;
  eng::Ref<BeginChoose::TalentChooser> talentChooser;
  eng::Ref<BeginChoose::FeatureDisplay> display;
  eng::Ref<eng::GameObject> panel;  // the choosers' screen
  eng::Ref<eng::GameObject> screenPlot, selector, bubble;
  // The storyboard player of the opening (an image and its VideoPlayer), and the first scene's
  // stage: a world set with the village head and the leading character, who wears the chosen look.
  eng::Ref<eng::GameObject> videoPlayer, stage, villageHead, hero;
  eng::Ref<eng::GameObject> startPlot, scene1Plot, scene2Plot, scene3Plot, scene4Plot;
  eng::Ref<eng::ui::Button> btnJump;
  // The init scene's own story machines, skipped like the scene machines when no scene machine of
  // this screen plays.
  std::vector<eng::Ref<eng::GameObject>> initMachines;

  static PlotUI* Current();
  void Awake() override;
  void OnDestroy() override;
  void OnPlotFinished();
  void SetupJumpBtn();
  void OnCharacterChoosed(const std::string& name);
  void OnBornSelected();
  void OnDiffChoosed(int diff);
  void OnOriginChoosed(const std::vector<int>& chooses);
  // Shows the drawn feature for a second, then plays the first scene.
  void OnTalentChoosed(int talent);

 private:
  int charListener_ = -1, bornListener_ = -1, diffListener_ = -1, originListener_ = -1, talentListener_ = -1;
};

// Fills the init scene's story objects and builds PlotUI (InitScene::storySetup).
void SetupOpening(Scene::InitScene& scene);
// The PlotUI screen under `content` (inactive, with its choosers and its own story machines);
// `btnJump` becomes its skip button.
PlotUI* BuildPlotUI(eng::GameObject* content, const eng::Ref<eng::ui::Button>& btnJump);
void RegisterPlotUI();

}  // namespace GameScripts::UI
