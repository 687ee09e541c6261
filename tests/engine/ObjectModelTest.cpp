/*
 * Tests the object model through its public calls: hook order, activation, destruction, lookup,
 * transforms, scene loading and templates. A recording component writes each hook it receives into
 * one shared log, and tests compare that log with an exact list, so a missing, extra or reordered
 * hook fails. Frames advance only through App::Step, which lets a test look at the state between a
 * call and the frame that completes it. The fixture empties the world around each test because
 * objects and the log are global.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/App.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

using namespace eng;

namespace {
// Shared by every Recorder, so entries from several components would appear in call order. Tests
// clear it midway to compare only what follows.
std::vector<std::string> gLog;

class Recorder : public Component {
 public:
  std::string id;
  explicit Recorder(std::string i = "r") : id(std::move(i)) {}
  void Awake() override { gLog.push_back(id + ":Awake"); }
  void OnEnable() override { gLog.push_back(id + ":OnEnable"); }
  void Start() override { gLog.push_back(id + ":Start"); }
  void Update() override { gLog.push_back(id + ":Update"); }
  void LateUpdate() override { gLog.push_back(id + ":LateUpdate"); }
  void OnDisable() override { gLog.push_back(id + ":OnDisable"); }
  void OnDestroy() override { gLog.push_back(id + ":OnDestroy"); }
  // Logs the message name only; the argument is ignored.
  bool OnMessage(const std::string& n, const std::any& a) override {
    gLog.push_back(id + ":msg:" + n);
    return true;
  }
};

class ObjectModel : public ::testing::Test {
 protected:
  // The log is emptied last, so anything leftover components write while the world is cleared
  // cannot reach the test.
  void SetUp() override {
    App::InitForTests(false);
    World::Clear();
    gLog.clear();
  }
  void TearDown() override { World::Clear(); }
};
}  // namespace

TEST_F(ObjectModel, HooksRunInOrderAcrossFramesAndDestroyIsDeferred) {
  auto* go = GameObject::Create("a");
  go->AddComponent<Recorder>("a");
  // Awake and OnEnable run inside AddComponent, before any frame; Start waits for the first Step.
  EXPECT_EQ(gLog, (std::vector<std::string>{"a:Awake", "a:OnEnable"}));
  App::Step();
  EXPECT_EQ(gLog, (std::vector<std::string>{"a:Awake", "a:OnEnable", "a:Start", "a:Update", "a:LateUpdate"}));
  gLog.clear();
  Ref<GameObject> h(go);
  GameObject::Destroy(go);
  EXPECT_TRUE(h);  // still alive until the end of the frame
  // The pending destroy still lets the object have this frame's Update and LateUpdate; teardown
  // follows, with OnDisable before OnDestroy. Start does not repeat.
  App::Step();
  EXPECT_FALSE(h);
  EXPECT_EQ(gLog, (std::vector<std::string>{"a:Update", "a:LateUpdate", "a:OnDisable", "a:OnDestroy"}));
}

TEST_F(ObjectModel, InactiveObjectsAwakeOnFirstActivationAndChildrenFollowParent) {
  auto* parent = GameObject::Create("p");
  parent->SetActive(false);
  auto* child = GameObject::Create("c", parent);
  child->AddComponent<Recorder>("c");
  // The parent was inactive before the component was added, so even Awake is held back until
  // activation.
  EXPECT_TRUE(gLog.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(gLog, (std::vector<std::string>{"c:Awake", "c:OnEnable"}));
  gLog.clear();
  parent->SetActive(false);
  EXPECT_EQ(gLog, (std::vector<std::string>{"c:OnDisable"}));
  // Deactivating the parent changes only the effective state; the child's own flag stays set,
  // which is how it returns with its parent.
  EXPECT_TRUE(child->activeSelf());
}

TEST_F(ObjectModel, ImmediateDestroyAndHandlesToComponents) {
  auto* go = GameObject::Create("x");
  auto* r = go->AddComponent<Recorder>("x");
  Ref<Recorder> rr(r);
  auto* kid = GameObject::Create("k", go);
  Ref<GameObject> kh(kid);
  GameObject::DestroyImmediate(go);
  EXPECT_FALSE(rr);
  EXPECT_FALSE(kh);
  EXPECT_EQ(GameObject::Find("x"), nullptr);
}

TEST_F(ObjectModel, SiblingOrderFindAndMessages) {
  auto* root = GameObject::Create("root");
  auto* a = GameObject::Create("a", root);
  auto* b = GameObject::Create("b", root);
  auto* c = GameObject::Create("c", b);
  c->AddComponent<Recorder>("c");
  EXPECT_EQ(b->GetSiblingIndex(), 1);
  // Moving b from index 1 to 0 pushes a from 0 to 1.
  b->SetSiblingIndex(0);
  EXPECT_EQ(root->children()[0].get(), b);
  EXPECT_EQ(a->GetSiblingIndex(), 1);
  EXPECT_EQ(GameObject::Find("root/b/c"), c);
  EXPECT_EQ(GameObject::Find("c"), c);
  c->SetActive(false);
  EXPECT_EQ(GameObject::Find("c"), nullptr);  // bare names find active objects only
  EXPECT_EQ(GameObject::Find("root/b/c"), c);  // paths find inactive ones too
  c->SetActive(true);
  // Drops the OnDisable and OnEnable entries caused by toggling c above.
  gLog.clear();
  root->BroadcastMessage("OnSpawn");
  EXPECT_EQ(gLog, (std::vector<std::string>{"c:msg:OnSpawn"}));
  EXPECT_EQ(root->GetComponentInChildren<Recorder>(), c->GetComponent<Recorder>());
}

TEST_F(ObjectModel, WorldTransformsThroughParentsAndMirroring) {
  auto* p = GameObject::Create("p");
  p->transform().localPosition = {2, 1, 0};
  p->transform().localRotation = 90;
  p->transform().localScale = {-1, 1, 1};
  auto* c = GameObject::Create("c", p);
  c->transform().localPosition = {1, 0, 0};
  Vec3 w = c->transform().position();
  EXPECT_NEAR(w.x, 2, 1e-4);
  EXPECT_NEAR(w.y, 0, 1e-4);  // (-1,0) rotated 90deg = (0,-1)
  // The setter has to undo the parent's transform: (5,5) minus (2,1) is (3,4), rotated by -90
  // degrees gives (4,-3), and the mirror makes the local position (-4,-3).
  c->transform().setPosition({5, 5, 0});
  EXPECT_NEAR(c->transform().position().x, 5, 1e-4);
  EXPECT_NEAR(c->transform().position().y, 5, 1e-4);
  // Reparenting keeps the world position.
  c->SetParent(nullptr);
  // Without a parent, local and world positions coincide, so local x becomes 5.
  EXPECT_NEAR(c->transform().localPosition.x, 5, 1e-4);
}

TEST_F(ObjectModel, SceneLoadKeepsPersistentObjectsAndHoldsAtNinetyPercent) {
  int built = 0;
  SceneManager::Register("test_a", [&] { GameObject::Create("sceneObj")->AddComponent<Recorder>("s"); ++built; });
  SceneManager::LoadScene("test_a");
  auto* keep = GameObject::Create("keeper");
  GameObject::DontDestroyOnLoad(keep);
  Ref<GameObject> keepRef(keep);
  Ref<GameObject> sceneRef(GameObject::Find("sceneObj"));
  auto op = SceneManager::LoadSceneAsync("test_a");
  // Holds the load: ten frames later progress is still 0.9 and the old scene's object is alive.
  op->allowSceneActivation = false;
  bool completed = false;
  op->OnCompleted([&] { completed = true; });
  App::Step(10);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_TRUE(sceneRef);
  op->allowSceneActivation = true;
  // One frame after release, the old scene object is gone, the builder has run a second time and
  // the callback has fired.
  App::Step();
  EXPECT_TRUE(op->isDone);
  EXPECT_TRUE(completed);
  EXPECT_FALSE(sceneRef);
  EXPECT_TRUE(keepRef);
  EXPECT_EQ(built, 2);
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 0, 1e-5);
}

TEST_F(ObjectModel, TemplatesBuildByNameAndClone) {
  Templates::Register("unit_test_box", [](GameObject* parent) {
    auto* g = GameObject::Create("box", parent);
    GameObject::Create("lid", g);
    return g;
  });
  auto* p = GameObject::Create("p");
  auto* a = Templates::Instantiate("unit_test_box", p);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->parent(), p);
  // The builder never sets this name; Instantiate records it on the object returned.
  EXPECT_EQ(a->templateName, "unit_test_box");
  auto* b = Templates::Clone(a, p);
  EXPECT_NE(b->FindChild("lid"), nullptr);
  EXPECT_EQ(Templates::Instantiate("no_such_template"), nullptr);
}

// A copy put inside what it copies holds the tree as it was before the copy existed.
TEST_F(ObjectModel, CloneIntoItsOwnTreeCopiesTheTreeAsItWas) {
  // Writes a tree as nested names in child order, here "root(kid(grandkid())leaf())", so one
  // string comparison covers names, nesting and sibling order.
  auto shape = [](GameObject* g) {
    std::function<std::string(GameObject*)> walk = [&](GameObject* o) {
      std::string s = o->name + "(";
      for (auto& ch : o->children()) s += walk(ch.get());
      return s + ")";
    };
    return walk(g);
  };
  struct Case {
    const char* under;  // where the copy goes: the original itself or a descendant
  };
  for (const Case& c : {Case{"root"}, Case{"kid"}, Case{"grandkid"}}) {
    SCOPED_TRACE(c.under);
    auto* root = GameObject::Create("root");
    auto* kid = GameObject::Create("kid", root);
    auto* grandkid = GameObject::Create("grandkid", kid);
    GameObject::Create("leaf", root);
    // Taken before cloning, since afterwards root's tree contains the copy as well.
    const std::string before = shape(root);
    GameObject* to = std::string(c.under) == "root" ? root : std::string(c.under) == "kid" ? kid : grandkid;
    GameObject* copy = Templates::Clone(root, to);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), to);
    EXPECT_EQ(shape(copy), before);
    // Takes the copy with it, as the copy sits somewhere below root, so the next case starts
    // without either.
    GameObject::DestroyImmediate(root);
  }
}
