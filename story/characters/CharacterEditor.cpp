/*
 * Lets the player dress a layered-sprite figure part by part, and save or reload the result as a
 * named look file with a preview picture. One table of tabs drives everything: the builder makes a
 * toggle per row, and the row's index then tells ShowTab which sprites to list and SelectItem
 * which part of the rig to change. The rig holds the current look; labels and item buttons are
 * rebuilt from it. Loading hands the screen to CharacterLoader, which answers through a callback
 * with a path, or null when closed. The builders set all references while the editor is inactive,
 * because Awake binds them.
 */
#include "story/characters/CharacterEditor.h"

#include <filesystem>
#include <system_error>

#include "battle/character/LayeredSpriteCharacter.h"
#include "battle/rig/Character.h"
#include "battle/rig/CharacterExtensions.h"
#include "battle/rig/RigDevTools.h"
#include "battle/unit/UnitSeams.h"
#include "engine/core/Log.h"
#include "engine/fx/RenderTexture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Skin.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuild.h"
#include "foundation/EventBus.h"
#include "foundation/messagebox/MessageBox.h"
#include "foundation/save/AtomicFile.h"
#include "foundation/tools/ObjectTools.h"
#include "story/characters/CustomCharacters.h"

namespace GameScripts::UI {
using namespace eng::ui;
using LayeredSprite::BodyPart;
using LayeredSprite::EntryList;
using LayeredSprite::EquipmentPart;
namespace fs = std::filesystem;

namespace {
// Side in pixels of the preview, used for both the render texture and the saved picture.
constexpr int kPreviewSize = 512;

// Goes through u8string so that the bytes are read as UTF-8. A path made from a plain std::string
// uses the platform's narrow encoding, which on Windows can garble Chinese character names.
fs::path U8(const std::string& s) { return fs::path(std::u8string(s.begin(), s.end())); }

// Two different enums share the `part` field as an int; the `bodyPart` flag, false here and true
// in Body(), tells which one to cast back to.
CharacterEditorTab Equip(const char* caption, const char* name, EntryList l, EquipmentPart p) {
  return {caption, name, l, false, (int)p, true};
}
CharacterEditorTab Body(const char* caption, const char* name, EntryList l, BodyPart p, bool canBeEmpty) {
  return {caption, name, l, true, (int)p, canBeEmpty};
}
}  // namespace

// The position in this table is the tab index used by the toggles, currentTab, ShowTab and
// SelectItem. Eyebrows, eyes and mouth cannot be empty, so their tabs offer no empty item.
const std::vector<CharacterEditorTab>& CharacterEditorTabs() {
  static const std::vector<CharacterEditorTab> tabs = {
      Body("发型", "Hair", EntryList::Hair, BodyPart::Hair, true),
      Body("胡须", "Beard", EntryList::Beard, BodyPart::Beard, true),
      Body("眉毛", "Eyebrows", EntryList::Eyebrows, BodyPart::Eyebrows, false),
      Body("眼睛", "Eyes", EntryList::Eyes, BodyPart::Eyes, false),
      Body("嘴巴", "Mouth", EntryList::Mouth, BodyPart::Mouth, false),
      Equip("头盔", "Helmet", EntryList::Helmet, EquipmentPart::Helmet),
      Equip("盔甲", "Armor", EntryList::Armor, EquipmentPart::Armor),
      Equip("披风", "Cape", EntryList::Cape, EquipmentPart::Cape),
      Equip("背饰", "Back", EntryList::Back, EquipmentPart::Back),
      Equip("盾牌", "Shield", EntryList::Shield, EquipmentPart::Shield),
      Equip("单手兵器", "Melee1H", EntryList::MeleeWeapon1H, EquipmentPart::MeleeWeapon1H),
      Equip("双手兵器", "Melee2H", EntryList::MeleeWeapon2H, EquipmentPart::MeleeWeapon2H),
      Equip("弓", "Bow", EntryList::Bow, EquipmentPart::Bow),
      Equip("火器", "Firearms2H", EntryList::Firearm2H, EquipmentPart::Firearm2H),
      Equip("面具", "Mask", EntryList::Mask, EquipmentPart::Mask),
  };
  return tabs;
}

// ---------------------------------------------------------------- loader

void CharacterLoader::Awake() {
  if (auto* b = btnClose.get()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(this, [this] { Close(); });
  }
}

namespace {
// Runs on after Load() has returned, so it owns its copy of the path and holds the image by Ref: a
// later Load() may destroy the entry in between. If no sprite can be made directly, the whole
// texture is wrapped as one. When both attempts fail the image is hidden.
eng::Task<void> ShowPreview(eng::Ref<Image> image, std::string path) {
  auto sprite = co_await Tools::ObjectTools::LoadNewSprite(path, {0, 0}, 100);
  if (!sprite) {
    auto tex = co_await Tools::ObjectTools::LoadTexture(path);
    if (tex)
      sprite = eng::Sprite::Create(tex, eng::Rect{0, 0, (float)tex->width, (float)tex->height}, {0, 0}, 100,
                                   CustomCharacters::NameOf(path));
  }
  if (auto* img = image.get()) {
    img->sprite = sprite;
    img->gameObject()->SetActive(sprite != nullptr);
  }
}
}  // namespace

// Takes the new callback, replaces the old entries and then shows the list. Without a root no
// entries are made, but the panel still opens, so it can be closed and the callback answered.
void CharacterLoader::Load(const std::vector<std::string>& files, Callback onSelect) {
  onSelect_ = std::move(onSelect);
  auto* root = characterRoot.get();
  if (root) {
    // A copy of the child list, since destroying a child changes the list being walked.
    auto kids = root->children();
    for (auto& k : kids) eng::GameObject::DestroyImmediate(k.get());
  }
  for (const auto& file : files) {
    if (!root) break;
    auto* entry = eng::Templates::Instantiate(entryTemplate, root);
    if (!entry) continue;
    entry->SetActive(true);
    std::string name = CustomCharacters::NameOf(file);
    entry->name = "character_" + name;
    if (auto* t = entry->GetComponentInChildren<Text>(true)) t->text = name;
    if (auto* preview = entry->transform().Find("image"))
      if (auto* img = preview->gameObject()->GetComponent<Image>())
        ShowPreview(eng::Ref<Image>(img), CustomCharacters::PreviewPathOf(file)).Forget("character preview");
    // The file name is captured by value: the click comes long after the caller's list of files is
    // gone.
    if (auto* b = entry->GetComponent<Button>()) b->onClick.AddListener(this, [this, file] { Choose(file); });
  }
  if (auto* t = textEmpty.get()) t->gameObject()->SetActive(files.empty());
  Show();
}

void CharacterLoader::Show() { gameObject()->SetActive(true); }
void CharacterLoader::Hide() { gameObject()->SetActive(false); }
bool CharacterLoader::shown() const { return gameObject()->activeSelf(); }

// The callback is copied before the call, so one that ends up replacing onSelect_ does not destroy
// the function that is running. The pointer passed on is meant for the duration of the call.
void CharacterLoader::Choose(const std::string& path) {
  auto cb = onSelect_;
  if (cb) cb(&path);
  Hide();
}

// Closing without a choice still answers, with null; the editor relies on this to bring its hidden
// figure back.
void CharacterLoader::Close() {
  Hide();
  auto cb = onSelect_;
  if (cb) cb(nullptr);
}

// ---------------------------------------------------------------- editor

std::string CharacterEditor::Folder() const { return folder.empty() ? CustomCharacters::Folder() : folder; }

MessageBox* CharacterEditor::Box() const {
  if (auto* b = messageBox.get()) return b;
  return MessageBox::Current();
}

// Logs before looking for a box, so the notice leaves a trace even where no message box exists.
void CharacterEditor::Notice(const std::string& title, const std::string& text) {
  eng::Log::Info("character editor: " + title + " " + text);
  ContentInfo page;
  page.title = title;
  page.content = text;
  page.showMask = true;
  page.yesBtn = [] {};
  if (auto* box = Box()) box->Show(page);
}

// Null when there is no figure or it is not a layered-sprite one. It does not create the figure;
// EnsureFigure() does that.
LayeredSprite::Character* CharacterEditor::Rig() const {
  auto* go = character.get();
  auto* look = go ? go->GetComponent<Game::Character::LayeredSpriteCharacter>() : nullptr;
  return look ? look->Characer() : nullptr;
}

// An empty string means there is no rig, which SaveCharacter() treats as a failed save.
std::string CharacterEditor::LookJson() const {
  auto* rig = Rig();
  return rig ? rig->ToJson() : "";
}

// Can be called before Awake, because it creates the figure itself. `dressed_` is set only once
// the look has been read successfully; after a failure Awake still falls back to a random figure.
// The open tab is rebuilt so that its label names the newly worn item.
bool CharacterEditor::ApplyLook(const std::string& json) {
  EnsureFigure();
  auto* rig = Rig();
  if (!rig || json.empty()) return false;
  if (!rig->FromJson(json)) return false;
  dressed_ = true;
  if (currentTab >= 0) ShowTab(currentTab);
  return true;
}

// Does nothing if the figure already exists or there is no stage to stand it on, so repeated calls
// are harmless.
void CharacterEditor::EnsureFigure() {
  if (character.get() || !stage.get()) return;
  auto* look = Game::GameUnit::UnitLooks::Create(stage.get(), false);
  if (!look) return;
  auto* go = look->gameObject();
  go->name = "editedCharacter";
  // Feet near the bottom of the stage.
  float stageHalf = eng::ui::RT(stage.get()) ? eng::ui::RT(stage.get())->sizeDelta().y / 2 : figureScale;
  // Example: an editor 700 high has a stage of 700 - 110 = 590, so stageHalf is 295 and the figure
  // stands at y = -255. A stage without a UI rect uses figureScale as its half height.
  go->transform().localPosition = {0, -stageHalf + 40, 0};
  go->transform().localScale = {figureScale, figureScale, 1};
  // Has to be set before OrderFigure(), which finds the figure through `character`.
  character = go->ref();
  OrderFigure();
}

void CharacterEditor::OrderFigure() {
  // The figure draws just above the screen that holds it.
  auto* go = character.get();
  auto* look = go ? go->GetComponent<Game::Character::BaseCharacter>() : nullptr;
  auto* canvas = eng::ui::Canvas::SortingCanvasOf(gameObject());
  if (look && canvas) look->ReOrder(canvas->sortingLayerName, canvas->sortingOrder + 1);
}

// The figure is given the canvas's layer and order as plain values, so they are taken afresh each
// time the editor is enabled.
void CharacterEditor::OnEnable() { OrderFigure(); }

// The figure is made and dressed before the first tab opens, because ShowTab reads the worn item
// from the rig. A look in CharacterJson comes first, and a random one fills in when that is empty
// or cannot be read.
void CharacterEditor::Awake() {
  EnsureFigure();
  if (!CharacterJson.empty()) ApplyLook(CharacterJson);
  // Nothing put on it yet: a random figure to start from.
  if (!dressed_)
    if (auto* go = character.get())
      if (auto* look = go->GetComponent<Game::Character::BaseCharacter>()) {
        look->RandomEquips();
        dressed_ = true;
      }
  // Skips buttons that were not set, and clears earlier listeners so that a click runs its action
  // once.
  auto bind = [this](const eng::Ref<Button>& r, std::function<void()> f) {
    if (auto* b = r.get()) {
      b->onClick.RemoveAllListeners();
      b->onClick.AddListener(this, std::move(f));
    }
  };
  bind(saveBtn, [this] { SaveCustomCharacter(); });
  bind(loadBtn, [this] { LoadCustomCharacters(); });
  bind(ButtonUploadImg, [this] { UploadImageTo("Helmet"); });
  bind(ButtonClearHeadImg, [this] { ClearUploadedImage(); });
  bind(btnRandom, [this] { Randomize(); });
  bind(btnReset, [this] { ResetLook(); });
  for (size_t i = 0; i < tabs.size(); ++i)
    if (auto* t = tabs[i].get())
      t->onValueChanged.AddListener(this, [this, i](bool on) {
        if (on) ShowTab((int)i);
      });
  if (auto* l = characterLoader.get()) l->Hide();
  // A first tab that is already on would have no change to report, so ShowTab is called directly;
  // otherwise switching it on reaches ShowTab through the listener added above. While the editor
  // is inactive in the hierarchy, the toggle is left alone and the list is filled directly.
  if (!tabs.empty() && tabs[0].get() && gameObject()->activeInHierarchy()) {
    if (tabs[0]->isOn()) ShowTab(0);
    else tabs[0]->setIsOn(true);
  } else if (!tabs.empty()) {
    ShowTab(0);
  }
}

// Carries out what `figureHidden_` asks for: LoadCustomCharacters() sets it and
// OnCharacterSelected() clears it.
void CharacterEditor::LateUpdate() {
  // The figure is drawn above the screens, so it steps aside for the list (a message page sorts
  // above it and needs no such step).
  auto* go = character.get();
  if (!go) return;
  bool show = !figureHidden_;
  if (go->activeSelf() != show) go->SetActive(show);
}

// Rebuilds the item buttons and the worn-item label from the rig. An index outside the table
// changes nothing, not even currentTab. Without a rig the list holds at most the empty item.
void CharacterEditor::ShowTab(int index) {
  const auto& all = CharacterEditorTabs();
  if (index < 0 || index >= (int)all.size()) return;
  currentTab = index;
  const auto& tab = all[index];
  auto* root = itemRoot.get();
  auto* rig = Rig();
  if (!root) return;
  auto kids = root->children();
  for (auto& k : kids) eng::GameObject::DestroyImmediate(k.get());
  auto add = [&](const std::string& id, const LayeredSprite::SpriteEntry* entry, int i) {
    auto* b = CreateButton("item" + std::to_string(i), root, CustomCharacters::ItemDisplayName(id, tab.name), {200, 64},
                           ButtonStyle::Secondary);
    // The button keeps a bare pointer to an entry owned by the rig's sprite collection, so the
    // collection has to outlive the buttons. A null entry stands for wearing nothing.
    b->onClick.AddListener(this, [this, index, entry] { SelectItem(index, entry); });
  };
  int i = 0;
  // The empty item takes number 0 where it is allowed: on the hair tab the first hair is "item1",
  // while on the eyes tab the first pair of eyes is "item0".
  if (tab.canBeEmpty) add("", nullptr, i++);
  if (rig && rig->spriteCollection)
    for (auto& e : rig->spriteCollection->List(tab.list)) add(e->FullName(), e.get(), i++);
  // The name of what the tab's part wears now.
  std::string worn;
  if (rig) {
    std::shared_ptr<eng::Sprite> s;
    if (tab.bodyPart) {
      switch ((BodyPart)tab.part) {
        case BodyPart::Hair: s = rig->Hair.sprite; break;
        case BodyPart::Beard: s = rig->Beard.sprite; break;
        // Eyebrows, eyes and mouth belong to an expression, not to the rig directly; the first
        // expression stands for all of them here.
        default: {
          auto& ex = rig->Expressions;
          if (!ex.empty()) {
            auto& e0 = ex.front();
            s = tab.list == EntryList::Eyebrows ? e0.eyebrows : tab.list == EntryList::Eyes ? e0.eyes : e0.mouth;
          }
        }
      }
    } else {
      switch (tab.list) {
        case EntryList::Helmet: s = rig->Helmet.sprite; break;
        case EntryList::Cape: s = rig->Cape.sprite; break;
        case EntryList::Back: s = rig->Back.sprite; break;
        case EntryList::Shield: s = rig->Shield.sprite; break;
        case EntryList::Mask: s = rig->Mask.sprite; break;
        // Armor, bow and firearm are made of several sprites. The first is enough to look up the
        // entry, and an empty set counts as nothing worn.
        case EntryList::Armor: s = rig->Armor.empty() ? nullptr : rig->Armor.front(); break;
        case EntryList::Bow: s = rig->Bow.empty() ? nullptr : rig->Bow.front(); break;
        case EntryList::Firearm2H: s = rig->Firearms.empty() ? nullptr : rig->Firearms.front(); break;
        // Both melee tabs arrive here and read the same weapon slot; the list handed to
        // FindHolding is what differs between them.
        default: s = rig->PrimaryMeleeWeapon.sprite;
      }
    }
    // No sprite or no matching entry gives an empty id, the same one the empty item uses, so both
    // get the same label.
    auto e = s && rig->spriteCollection ? rig->spriteCollection->FindHolding(tab.list, s) : nullptr;
    worn = e ? e->FullName() : "";
  }
  if (auto* t = ItemName.get()) t->text = tab.caption + "：" + CustomCharacters::ItemDisplayName(worn, tab.name);
}

// A null entry takes the part off. Body parts are set on the rig and need Initialize() afterwards,
// while equipment goes through UnEquip or Equip.
void CharacterEditor::SelectItem(int index, const LayeredSprite::SpriteEntry* entry) {
  const auto& all = CharacterEditorTabs();
  auto* rig = Rig();
  if (!rig || index < 0 || index >= (int)all.size()) return;
  const auto& tab = all[index];
  if (tab.bodyPart) {
    // ShowTab offers no empty item on such tabs; this keeps the rule for direct calls as well.
    if (!entry && !tab.canBeEmpty) return;
    rig->SetBody(entry, (BodyPart)tab.part);
    rig->Initialize();
  } else if (!entry) {
    rig->UnEquip((EquipmentPart)tab.part);
  } else {
    LayeredSprite::LayeredSpriteTools::Equip(*rig, entry->name, (EquipmentPart)tab.part);
  }
  // Only the label is updated. Calling ShowTab here would destroy the item buttons, including the
  // one whose click is being handled.
  if (auto* t = ItemName.get())
    t->text = tab.caption + "：" + CustomCharacters::ItemDisplayName(entry ? entry->FullName() : "", tab.name);
}

void CharacterEditor::Randomize() {
  if (auto* rig = Rig()) {
    LayeredSprite::CharacterExtensions::Randomize(*rig);
    // What is worn has changed, so the tab is rebuilt to bring its label up to date.
    if (currentTab >= 0) ShowTab(currentTab);
  }
}

// Equipment is cleared first, then the defaults are set, and Initialize() comes last so that it
// works from the final values.
void CharacterEditor::ResetLook() {
  if (auto* rig = Rig()) {
    rig->ResetEquipment();
    LayeredSprite::CharacterExtensions::SetupDefaults(*rig);
    rig->Initialize();
    if (currentTab >= 0) ShowTab(currentTab);
  }
}

// Checks in turn that there is a name, that it gives a usable path, and that nothing of that name
// exists yet. An existing character is written over only from the yes button of the confirmation
// page.
void CharacterEditor::SaveCustomCharacter() {
  eng::Log::Info("SaveCustomCharacter 保存角色 " + CustomCharacters::RootFolder() + " character json");
  std::string name = characterName.get() ? characterName->text() : "";
  if (name.empty()) {
    Notice("提示", "角色名称不能为空");
    return;
  }
  // The name becomes a file name: only a bare one is written.
  std::string path = CustomCharacters::PathFor(Folder(), name);
  if (path.empty()) {
    Notice("提示", "角色名称不能含有 / \\ 或 ..，也不能以 . 开头");
    return;
  }
  std::error_code ec;
  // symlink_status does not follow links, so even a link to a missing target counts as existing.
  // Errors land in `ec` instead of being thrown.
  if (fs::exists(fs::symlink_status(U8(path), ec))) {
    ContentInfo page;
    page.title = "覆盖角色";
    page.content = "角色已存在，确认覆盖？";
    page.showMask = true;
    eng::Ref<CharacterEditor> self(this);
    // The answer may come after the editor is gone, so the page holds a Ref, tested on use, and
    // its own copy of the path.
    page.yesBtn = [self, path] {
      if (auto* e = self.get()) e->SaveCharacter(path);
    };
    page.noBtn = [] {};
    eng::Log::Info("character editor: 覆盖角色 角色已存在，确认覆盖？");
    if (auto* box = Box()) box->Show(page);
    return;
  }
  SaveCharacter(path);
}

void CharacterEditor::SaveCharacter(const std::string& path) {
  if (path.empty()) return;
  std::string json = LookJson();
  std::error_code ec;
  // A failure here is not reported by itself: without the folder the write below fails and shows
  // the notice.
  fs::create_directories(U8(path).parent_path(), ec);
  // A file in the way that is not a plain file (a link, a folder) is never written through.
  auto st = fs::symlink_status(U8(path), ec);
  // Tested again at the moment of writing, since the confirmation may be answered much later. A
  // yes there does not cover links or folders.
  bool blocked = fs::exists(st) && !fs::is_regular_file(st);
  if (json.empty() || blocked || !AtomicFile::Write(path, json)) {
    eng::Log::Warn("custom character not saved: " + path);
    Notice("提示", "保存失败，请检查角色文件夹");
    return;
  }
  // Written after the look itself, and its result is not checked: a character without a preview
  // still counts as saved, and its list entry simply shows no picture.
  SavePreview(json, CustomCharacters::PreviewPathOf(path));
  eng::Log::Info("Json saved to " + path + ": " + json);
  Notice("提示", "保存成功！");
}

void CharacterEditor::SavePreview(const std::string& json, const std::string& pngPath) {
  // The figure drawn alone: a copy of the look stands at the world origin for the one render,
  // feet at the bottom centre of the picture.
  if (!rt) rt = eng::RenderTexture::Create(kPreviewSize, kPreviewSize);
  // The texture is created once and kept for later saves. If it cannot be created, only the
  // preview is skipped.
  if (!rt) return;
  auto* holder = eng::GameObject::Create("characterPreview");
  if (auto* look = Game::GameUnit::UnitLooks::Create(holder, false)) {
    look->FromJson(json);
    // 512 / 2.3 is about 222.6 pixels per unit, so the picture spans 2.3 units. Centred at height
    // 1.05 it reaches from -0.1 to 2.2, which leaves a narrow margin below the feet.
    rt->RenderObjects(holder, {0, 1.05f}, kPreviewSize / 2.3f);
    Tools::ObjectTools::SaveTexture(rt.get(), pngPath, kPreviewSize, kPreviewSize, {0.5f, 0});
  }
  // Outside the `if`, so the holder is removed even when no look could be created on it.
  eng::GameObject::DestroyImmediate(holder);
}

// Hides the figure before the list opens, so each way out has to end in OnCharacterSelected(). The
// loader calls back on both a choice and a close; without a loader it is called here with null.
void CharacterEditor::LoadCustomCharacters() {
  auto files = CustomCharacters::List(Folder());
  figureHidden_ = true;
  eng::Ref<CharacterEditor> self(this);
  if (auto* l = characterLoader.get())
    l->Load(files, [self](const std::string* path) {
      if (auto* e = self.get()) e->OnCharacterSelected(path);
    });
  else
    OnCharacterSelected(nullptr);
}

void CharacterEditor::OnCharacterSelected(const std::string* path) {
  // Comes before the null test, so that closing the list without a choice also brings the figure
  // back.
  figureHidden_ = false;
  if (!path || path->empty()) return;
  auto text = CustomCharacters::ReadLook(*path);
  if (!text) {
    Notice("提示", "角色文件已损坏，无法读取：" + CustomCharacters::NameOf(*path));
    return;
  }
  // The look is not put on here: its text goes out as an event, and only the name field is filled
  // in directly.
  EventBus::Emit(EventBus::onRoleEditorCharacterChanged, *text);
  if (auto* in = characterName.get()) in->setText(CustomCharacters::NameOf(*path));
}

void CharacterEditor::UploadImageTo(const std::string& organ) { eng::Log::Info("UploadImageTo: " + organ); }

void CharacterEditor::ClearUploadedImage() {
  if (auto* rig = Rig()) rig->ClearCustomHeadRenderer();
}

// ---------------------------------------------------------------- building

namespace {

// CharacterLoader::Load relies on this structure: a Button on the entry itself, a child called
// "image" for the preview, and a Text somewhere below for the name.
eng::GameObject* BuildLoaderEntry(eng::GameObject* parent) {
  auto* b = CreateButton("characterLoaderEntry", parent, "", {220, 250}, ButtonStyle::Plain);
  auto* go = b->gameObject();
  auto* frame = CreatePanel("frame", go, {220, 250}, "frame");
  RT(frame->gameObject())->Fill();
  // Moved to the front of the child list so that it draws behind the caption, which the button
  // already had. Frame and picture ignore pointer hits, leaving the click to the button.
  frame->gameObject()->transform().SetAsFirstSibling();
  frame->raycastTarget = false;
  auto* img = CreateImage("image", go, nullptr, {180, 180});
  img->preserveAspect = true;
  img->raycastTarget = false;
  Place(img, Anchor::Top, {0, -10});
  // Stays hidden until ShowPreview has a sprite for it.
  img->gameObject()->SetActive(false);
  if (auto* t = CaptionOf(b)) {
    t->fontSize = Skin::SmallSize;
    t->color = Skin::Ink;
    Place(t, Anchor::Bottom, {0, 8});
    RT(t->gameObject())->SetSizeDelta({210, 50});
  }
  return go;
}

}  // namespace

// Lays out the stage on the left, the tabs, items and save row on the right, and the
// saved-character list over all of it. Positions follow from `size`; the examples below use the
// developer window's 1400 x 700.
CharacterEditor* BuildCharacterEditor(eng::GameObject* parent, eng::Vec2 size) {
  auto* root = CreateUiObject("characterEditor", parent, size);
  root->SetActive(false);  // wakes once its parts are set
  auto* ed = root->AddComponent<CharacterEditor>();
  float left = 360;  // the stage column

  auto* stagePanel = CreatePanel("stagePanel", root, {left, size.y - 110}, "panel_dark");
  Place(stagePanel, Anchor::TopLeft, {0, 0});
  RT(stagePanel->gameObject())->SetPivot({0, 1});
  auto* stage = CreateUiObject("stage", stagePanel->gameObject(), {left, size.y - 110});
  Place(stage, Anchor::Center, {0, 0});
  ed->stage = stage->ref();
  auto* rnd = CreateButton("btnRandom", root, "随机", {170, 76}, ButtonStyle::Secondary);
  Place(rnd, Anchor::BottomLeft, {0, 10});
  auto* rst = CreateButton("btnReset", root, "重置", {170, 76}, ButtonStyle::Secondary);
  Place(rst, Anchor::BottomLeft, {left - 170, 10});
  ed->btnRandom = eng::Ref<Button>(rnd);
  ed->btnReset = eng::Ref<Button>(rst);

  // 1400 - 360 - 30 = 1010: what remains beside the stage column after a gap of 30.
  float right = size.x - left - 30;
  auto* tabsRoot = CreateUiObject("tabs", root, {right, 204});
  Place(tabsRoot, Anchor::TopRight, {0, 0});
  RT(tabsRoot)->SetPivot({1, 1});
  // Five columns leave four gaps of 10, hence the 40: (1010 - 40) / 5 = 194 per tab. The 15 tabs
  // fill three rows, 3 * 60 + 2 * 12 = 204, which is the height of tabsRoot.
  AddGridLayout(tabsRoot, {(right - 40) / 5, 60}, {10, 12}, 5);
  auto* group = tabsRoot->AddComponent<ToggleGroup>();
  int i = 0;
  for (const auto& tab : CharacterEditorTabs()) {
    auto* t = CreateToggle("tab_" + tab.name, tabsRoot, tab.caption, group, {(right - 40) / 5, 60});
    // Switched on before Awake has added any listener, which is why Awake handles a first tab that
    // is already on. The toggles are stored in table order, so their position is the tab index.
    if (i++ == 0) t->setIsOn(true);
    ed->tabs.push_back(eng::Ref<Toggle>(t));
  }
  auto* itemName = CreateText("ItemName", root, "", Skin::BodySize, Skin::Vermilion, eng::TextAlign::MiddleLeft,
                              {right, 56});
  Place(itemName, Anchor::TopRight, {0, -214});
  RT(itemName->gameObject())->SetPivot({1, 1});
  ed->ItemName = eng::Ref<Text>(itemName);
  auto* items = CreateUiObject("items", root, {right, 160});
  Place(items, Anchor::TopRight, {0, -280});
  RT(items)->SetPivot({1, 1});
  // n cells of 200 with gaps of 12 need 212n - 12, so n = (right + 12) / 212, rounded down: 1022 /
  // 212 gives 4 columns.
  AddGridLayout(items, {200, 64}, {12, 12}, (int)((right + 12) / 212));
  ed->itemRoot = items->ref();

  // Saving and loading custom characters.
  auto* label = CreateText("characterNameLabel", root, "自定义角色", Skin::BodySize, Skin::Ink,
                           eng::TextAlign::MiddleLeft, {200, 72});
  Place(label, Anchor::BottomRight, {-(right - 200), 10});
  RT(label->gameObject())->SetPivot({1, 0});
  // Takes off the label (200), two button slots of 150 and 30 for spacing: 1010 - 200 - 300 - 30 =
  // 480.
  float inputW = right - 200 - 2 * 150 - 30;
  auto* name = CreateInputField("characterName", root, "角色名称", {inputW, 72});
  Place(name, Anchor::BottomRight, {-(2 * 150 + 20), 12});
  RT(name->gameObject())->SetPivot({1, 0});
  ed->characterName = eng::Ref<InputField>(name);
  auto* save = CreateButton("saveBtn", root, "保存", {140, 76});
  Place(save, Anchor::BottomRight, {-150, 10});
  RT(save->gameObject())->SetPivot({1, 0});
  auto* load = CreateButton("loadBtn", root, "读取", {140, 76}, ButtonStyle::Secondary);
  Place(load, Anchor::BottomRight, {0, 10});
  RT(load->gameObject())->SetPivot({1, 0});
  ed->saveBtn = eng::Ref<Button>(save);
  ed->loadBtn = eng::Ref<Button>(load);
  auto* clear = CreateButton("ButtonClearHeadImg", root, "清除头像", {200, 64}, ButtonStyle::Secondary);
  Place(clear, Anchor::BottomRight, {0, 100});
  RT(clear->gameObject())->SetPivot({1, 0});
  ed->ButtonClearHeadImg = eng::Ref<Button>(clear);

  // The list of saved characters, over the whole editor.
  auto* lp = CreatePanel("characterLoader", root, size, "panel");
  // Created after the other children of the root, so it draws over them when shown.
  RT(lp->gameObject())->Fill();
  auto* loader = lp->gameObject()->AddComponent<CharacterLoader>();
  auto* lt = CreateText("title", lp->gameObject(), "自定义角色", Skin::TitleSize, Skin::Vermilion,
                        eng::TextAlign::MiddleCenter, {600, 64});
  lt->bold = true;
  Place(lt, Anchor::Top, {0, -16});
  auto* list = CreateUiObject("characterRoot", lp->gameObject(), {size.x - 60, size.y - 200});
  Place(list, Anchor::Top, {0, -96});
  RT(list)->SetPivot({0.5f, 1});
  // The same sum for the list, which is size.x - 60 wide with cells of 220 and gaps of 20: (1400 -
  // 40) / 240 gives 5 columns.
  AddGridLayout(list, {220, 250}, {20, 20}, (int)((size.x - 40) / 240));
  loader->characterRoot = list->ref();
  auto* empty = CreateText("textEmpty", lp->gameObject(), "还没有自定义角色：在编辑器里起个名字，点“保存”",
                           Skin::BodySize, Skin::InkSoft, eng::TextAlign::MiddleCenter, {size.x - 80, 60});
  Place(empty, Anchor::Center, {0, 0});
  loader->textEmpty = eng::Ref<Text>(empty);
  auto* close = CreateButton("btnClose", lp->gameObject(), "关闭", {220, 76}, ButtonStyle::Secondary);
  Place(close, Anchor::Bottom, {0, 16});
  loader->btnClose = eng::Ref<Button>(close);
  ed->characterLoader = eng::Ref<CharacterLoader>(loader);
  lp->gameObject()->SetActive(false);
  // Has to stay the last step: the editor may wake here, and Awake reads the references set above.
  root->SetActive(true);
  return ed;
}

namespace {
// Opened over whatever screen is up (the developer panel that opens it, for one).
class CharacterEditorWindow : public eng::Component {
 public:
  void OnEnable() override { gameObject()->transform().SetAsLastSibling(); }
};

// The developer editor of a scene: a closable window, hidden until the developer panel opens it.
eng::GameObject* BuildEditorWindow(eng::GameObject* parent) {
  auto w = CreateWindow("CharacterEditor", parent, "角色编辑器", {1500, 860});
  w.root->AddComponent<CharacterEditorWindow>();
  // Has to come before BuildCharacterEditor, which ends by activating its own root; below an
  // inactive window that does not wake the editor yet.
  w.root->SetActive(false);  // the editor wakes (and dresses its figure) when first opened
  auto* ed = BuildCharacterEditor(w.body, {1400, 700});
  Place(ed->gameObject(), Anchor::Center, {0, 0});
  eng::Ref<eng::GameObject> root = w.root->ref();
  // Closing only deactivates the window, so the figure and its unsaved look are still there at the
  // next opening.
  w.btnClose->onClick.AddListener([root] {
    if (auto* r = root.get()) r->SetActive(false);
  });
  return w.root;
}
}  // namespace

// Needed before the window or the entries of the saved-character list are created, since both are
// made from templates looked up by name.
void RegisterCharacterEditor() {
  eng::Templates::Register("characterLoaderEntry", BuildLoaderEntry);
  eng::Templates::Register("CharacterEditor", BuildEditorWindow);
}

}  // namespace GameScripts::UI
