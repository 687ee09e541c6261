// CharacterEditor: the look editor of the layered-sprite rig (tabs of pieces, random, reset) with
// the game's custom characters: saving the edited look under a name (a JSON file and a 512 x 512
// preview in the user folder's "角色/自定义"), listing the saved ones (CharacterLoader) and
// announcing a chosen one on the event bus ("onRoleEditorCharacterChanged", the file's text). The
// editor never puts a loaded look on its own figure: the screens that listen do (the look chooser
// of a new run, the role-editor scene).
//
// A name that is not a bare file name, or a file that does not read as a look, gets a "提示"
// notice: nothing is written and no event is raised.
//
// Template "CharacterEditor" builds the editor as a closable window (a scene's developer editor,
// opened from the developer panel); BuildCharacterEditor builds the editor block inside a screen.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/rig/RigTypes.h"
#include "engine/rig/SpriteCollection.h"

namespace eng {
class RenderTexture;
}
namespace eng::ui {
class Button;
class InputField;
class Text;
class Toggle;
}  // namespace eng::ui
namespace LayeredSprite {
class Character;
}
namespace GameScripts::UI {
class MessageBox;

// One tab of the editor: a list of the sprite collection and the part it dresses.
struct CharacterEditorTab {
  std::string caption;  // "头盔"
  std::string name;     // the equipment table's type ("Helmet", "Melee1H"...)
  LayeredSprite::EntryList list;
  bool bodyPart = false;  // dressed with SetBody instead of Equip
  int part = 0;           // EquipmentPart or BodyPart
  bool canBeEmpty = true;
};
const std::vector<CharacterEditorTab>& CharacterEditorTabs();

class CharacterLoader : public eng::Component {
 public:
  std::string entryTemplate = "characterLoaderEntry";
  eng::Ref<eng::GameObject> characterRoot;
  eng::Ref<eng::ui::Button> btnClose;
  eng::Ref<eng::ui::Text> textEmpty;  // shown when the folder holds no character
  // The chosen file path, or null when the list was closed.
  using Callback = std::function<void(const std::string* path)>;

  void Awake() override;
  void Load(const std::vector<std::string>& files, Callback onSelect);
  void Show();
  void Hide();
  // An entry's click (tests call it with an entry's path).
  void Choose(const std::string& path);
  void Close();
  bool shown() const;

 private:
  Callback onSelect_;
};

class CharacterEditor : public eng::Component {
 public:
  // The kit's part.
  std::vector<eng::Ref<eng::ui::Toggle>> tabs;  // one per CharacterEditorTabs() entry
  eng::Ref<eng::GameObject> itemRoot;           // the current tab's item buttons
  eng::Ref<eng::ui::Text> ItemName;
  eng::Ref<eng::ui::Button> btnRandom, btnReset;
  eng::Ref<eng::GameObject> stage;      // where the edited character stands
  eng::Ref<eng::GameObject> character;  // the edited look's object
  float figureScale = 180;
  // The game's additions.
  eng::Ref<eng::ui::Button> saveBtn;
  eng::Ref<eng::ui::InputField> characterName;
  eng::Ref<MessageBox> messageBox;  // the scene's box when not set
  eng::Ref<eng::ui::Button> loadBtn;
  eng::Ref<CharacterLoader> characterLoader;
  eng::Ref<eng::ui::Button> ButtonUploadImg, ButtonClearHeadImg;
  std::shared_ptr<eng::RenderTexture> rt;
  // A look remembered across scene loads, put on the edited character when an editor is created.
  static inline std::string CharacterJson;
  // Where custom characters are written and listed; the user folder's when empty (tests set it).
  std::string folder;
  int currentTab = -1;

  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;
  void OrderFigure();

  // Builds the edited figure on the stage (once; also before the editor's first activation).
  void EnsureFigure();
  LayeredSprite::Character* Rig() const;
  std::string LookJson() const;
  // Puts a look on the edited character; false (nothing changed) when the text is not a look.
  bool ApplyLook(const std::string& json);
  void ShowTab(int index);
  // Dresses the tab's piece (null: takes it off) and shows its name.
  void SelectItem(int tab, const LayeredSprite::SpriteEntry* entry);
  void Randomize();
  void ResetLook();

  void SaveCustomCharacter();
  void SaveCharacter(const std::string& path);
  // Writes the 512 x 512 picture of a look (pivot at the bottom centre).
  void SavePreview(const std::string& json, const std::string& pngPath);
  void LoadCustomCharacters();
  void OnCharacterSelected(const std::string* path);
  void UploadImageTo(const std::string& organ);
  void ClearUploadedImage();

  std::string Folder() const;

 private:
  void Notice(const std::string& title, const std::string& text);
  MessageBox* Box() const;
  bool figureHidden_ = false;  // while the list is open
  bool dressed_ = false;       // a look was put on the figure
};

// The editor block (stage, tabs, items, buttons, name, loader) filling `parent`'s `size`.
CharacterEditor* BuildCharacterEditor(eng::GameObject* parent, eng::Vec2 size);
void RegisterCharacterEditor();

}  // namespace GameScripts::UI
