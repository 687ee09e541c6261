// Set-up and stats of the combat unit: bases, player values, camp, talents, speed ratio, the
// hit-point bar and the maximum's pull on hit points; pausing and the speech calls.
#include "tests/battle/UnitFixture.h"

#include "engine/async/Task.h"

namespace unittest {
namespace {

// Makes units in a small world and reads back what set-up, hits, healing, pausing and speech do to
// their properties, bar, direction and texts. Make takes the kind, the camp, the x position and
// what is added to the base hit points and attack. Several tests run rows of a table, and where
// the rows share one unit its state carries over from row to row. Durations are counted in steps
// of 0.005 s.
class UnitPropertiesTest : public UnitTest {
 protected:
  void Camera(float size) {
    auto* go = eng::GameObject::Create("Main Camera");
    go->tag = "MainCamera";
    go->AddComponent<eng::Camera>()->orthographicSize = size;
  }
};

TEST_F(UnitPropertiesTest, BasesComeFromRowFourOrFromThePlayerValues) {
  auto& k = GD::ConstData::Instance();
  struct Case {
    UnitKind kind;
    int camp;
    int initHp, initAttack;
    int maxHp, attack, moveSpeed;
    float hitPower;
  };
  // Only the first two rows add the passed values, so 1200 + 100 gives 1300 hit points. The 999s
  // of the leader rows must not show up in any result.
  const Case cases[] = {
      {UnitKind::LayeredSoldier, 1, 100, 5, 1200 + 100, 30 + 5, 500, 0},
      {UnitKind::LayeredGeneral, 0, 50, 7, 1200 + 50, 30 + 7, 500, 0},
      {UnitKind::Leader, 0, 999, 999, k.playerInitHp, k.playerInitAttack, k.playerMoveSpeed, k.playerInitHitPower},
      // an isPlayer unit on an enemy side: no base, no player speed or hit power
      {UnitKind::Leader, 1, 999, 999, k.playerInitHp, k.playerInitAttack, 0, 0},
  };
  for (auto& c : cases) {
    Role* r = Make(c.kind, c.camp, 10, c.initHp, c.initAttack);
    auto& p = r->battleComp->attackProp;
    EXPECT_EQ(p.maxHp->Value(), c.maxHp) << (int)c.kind << "/" << c.camp;
    EXPECT_EQ(p.hp->Value(), c.maxHp);
    EXPECT_EQ(p.attack->Value(), c.attack);
    EXPECT_EQ(r->prop.moveSpeed->Value(), c.moveSpeed);
    EXPECT_FLOAT_EQ(p.hitPower->Value(), c.hitPower);
    EXPECT_EQ(r->Camp(), c.camp);
    EXPECT_EQ(r->battleComp->hpbar->CurrentColor(), c.camp == 0 ? GU::HpBar::Green() : GU::HpBar::Red());
  }
}

TEST_F(UnitPropertiesTest, TheFirstCampZeroUnitGivesThePlayerTheTalentAndSavesIt) {
  EXPECT_EQ(root_->talentDataManager->GetTalent("龙傲天"), nullptr);
  // The enemy comes first on purpose: made after the camp 0 unit, it would find the talent already
  // granted and prove nothing.
  Make(UnitKind::LayeredSoldier, 1);
  EXPECT_EQ(root_->talentDataManager->GetTalent("龙傲天"), nullptr);
  Make(UnitKind::LayeredSoldier, 0);
  auto t = root_->talentDataManager->GetTalent("龙傲天");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->level->Value(), 0);
  EXPECT_TRUE(fs::exists(fs::path(GameScripts::SaveMgr::GetSavePath(GameScripts::SaveMgr::CurrentSaveName())) /
                         "player" / "storage" / "talents.data"));
}

TEST_F(UnitPropertiesTest, MoveSpeedScalesWithTheCameraViewAndTalentsAddTheirShare) {
  struct Case {
    float size;
    int expected;
  };
  for (auto c : {Case{4, 500}, Case{6, 750}}) {
    // Each size needs a world with just one main camera, so the previous row's camera goes and
    // world_ is pointed at a new object.
    eng::World::Clear();
    world_ = eng::GameObject::Create("world");
    Camera(c.size);
    Role* r = Make(UnitKind::LayeredSoldier, 1);
    EXPECT_EQ(r->prop.moveSpeed->Value(), c.expected) << c.size;
    // The scaled speed lives in the property alone; the origin value stays 500 at both view sizes.
    EXPECT_FLOAT_EQ(r->originProp().moveSpeed, 500.f);
  }
  Own("迷踪步");   // +10 %
  Own("刺客心跳");  // +10 % of 0
  // The camera of size 6 is still there from the last row, so the ratio is 6 / 4 = 1.5 and 575
  // becomes 862.5, cut to 862.
  Role* own = Make(UnitKind::LayeredSoldier, 0);
  EXPECT_EQ(own->prop.moveSpeed->Value(), 862);  // floor(1.5 x (500 + 75))
  EXPECT_EQ(own->prop.moveSpeed->Find(PropertyChangeType::Talent)->value, 75);
  EXPECT_EQ(own->prop.attackSpeed->Value(), 0);
  // The owned talents count for camp 0 only, so a camp 1 unit has no Talent entry at all, not one
  // of value 0.
  Role* foe = Make(UnitKind::LayeredSoldier, 1);
  EXPECT_EQ(foe->prop.moveSpeed->Find(PropertyChangeType::Talent), nullptr);
}

TEST_F(UnitPropertiesTest, TheMaximumMovesHitPointsByItsChange) {
  Role* r = Make(UnitKind::LayeredSoldier, 1, 10, -1100);  // maximum 100
  auto& p = r->battleComp->attackProp;
  ASSERT_EQ(p.maxHp->Value(), 100);
  struct Case {
    int max, hp, newMax, expectedHp;
  };
  // Hit points move by the same amount as the maximum: 80 of 100 becomes 130 of 150. In the last
  // row 20 - 50 would be -30 and stops at 0.
  for (auto c : {Case{100, 80, 150, 130}, Case{150, 130, 100, 80}, Case{100, 100, 150, 150}, Case{150, 20, 100, 0}}) {
    p.maxHp->Set(PropertyChangeType::Buff, c.max - 100);
    // Set after the maximum, because changing the maximum moves the hit points as well and would
    // spoil the row's starting value.
    SetHp(r, c.hp);
    p.maxHp->Set(PropertyChangeType::Buff, c.newMax - 100);
    EXPECT_EQ(p.hp->Value(), c.expectedHp) << c.hp << "/" << c.max << " -> max " << c.newMax;
    EXPECT_LE(p.hp->Value(), p.maxHp->Value());
  }
  // The last row left the maximum at 100, so healing 500 from 90 has to stop there.
  SetHp(r, 90);
  r->OnHealTarget(r, 500, true, "");
  EXPECT_EQ(p.hp->Value(), 100);
}

TEST_F(UnitPropertiesTest, TheBarShowsOnlyWhileHurtAndShrinksWithHitPoints) {
  Role* r = Make(UnitKind::LayeredSoldier, 1, 10, -1100);  // maximum 100
  auto* bar = r->battleComp->hpbar;
  struct Case {
    int hp;
    bool shown;
    float width;
  };
  for (auto c : {Case{100, false, 1.f}, Case{50, true, 0.5f}, Case{1, true, 0.01f}, Case{100, false, 1.f}}) {
    SetHp(r, c.hp);
    EXPECT_EQ(bar->Shown(), c.shown) << c.hp;
    EXPECT_NEAR(bar->bar->size.x, c.width * bar->origin, 1e-4f);
  }
  // No hit points hide the bar just as full ones do; it shows only in between.
  bar->SetBar(0, 100);
  EXPECT_FALSE(bar->Shown());
}

TEST_F(UnitPropertiesTest, HitsAreAtLeastOneAndHitPointsStopAtZero) {
  Role* a = Make(UnitKind::LayeredSoldier, 2);
  Role* t = Make(UnitKind::LayeredSoldier, 1, 8, -1150);  // 50
  // Packs both handler arguments into one number: side -1 with 1 damage gives -999, side 1 with
  // 500 gives 1500.
  int sides = 0;
  t->battleComp->onHit.Add(GameScripts::Handler<int, int, float, AttackMove>(
      this, "side", [&](int dmg, int side, float, AttackMove) { sides = side * 1000 + dmg; }));
  // An attack of 0 still takes one point, 50 to 49.
  GU::AttackArgs args{0, a, 0, {}, AttackType::Normal};
  t->battleComp->Hit(args);
  EXPECT_EQ(Hp(t), 49);
  EXPECT_EQ(sides, -1000 + 1);  // the target stands left of the attacker
  t->gameObject()->transform().localPosition.x = a->gameObject()->transform().localPosition.x;
  // Far more than the 49 points left: the hit points stop at 0, yet the handler is told the full
  // 500.
  args.attack = 500;
  t->battleComp->Hit(args);
  EXPECT_EQ(Hp(t), 0);
  EXPECT_EQ(sides, 1000 + 500);  // equal x counts as +1
}

TEST_F(UnitPropertiesTest, PauseZeroesTheDirectionEvenWhenLockedAndRestoresComponents) {
  Role* r = Make(UnitKind::LayeredSoldier, 1);
  r->Dir({1, 0});
  // While locked, a new direction is ignored, so the unit keeps {1, 0}; Pause has to get past that
  // lock.
  r->dirLocked = true;
  r->Dir({0, 1});
  EXPECT_EQ(r->Dir(), (eng::Vec2{1, 0}));
  // Switched off before the pause, so that a Resume which simply enabled everything would be
  // caught.
  r->aiFsm->setEnabled(false);
  r->Pause();
  EXPECT_EQ(r->Dir(), (eng::Vec2{0, 0}));
  for (auto* c : r->pauseComponets) EXPECT_FALSE(c->enabled());
  r->Resume();
  EXPECT_FALSE(r->aiFsm->enabled());  // as it was
  EXPECT_TRUE(r->gameObject()->GetComponent<GU::RoleController>()->enabled());
}

TEST_F(UnitPropertiesTest, TalkAndMoveToResolveTrueAfterHalfASecond) {
  Role* r = Make(UnitKind::LayeredSoldier, 1);
  auto talk = r->Talk("哈哈");
  auto move = r->MoveTo({3, 4});
  // Both calls are already running when the stepping starts, so they finish together after about
  // 100 steps, not one after the other.
  int frames = StepUntil([&] { return talk.IsDone() && move.IsDone(); });
  EXPECT_NEAR(frames * 0.005f, 0.5f, 0.011f);
  EXPECT_TRUE(talk.Result());
  EXPECT_TRUE(move.Result());
}

TEST_F(UnitPropertiesTest, FloatingTextWaitsASecondThenRisesOnRealTime) {
  Role* r = Make(UnitKind::LayeredSoldier, 1);
  r->TalkFlutter("看招");
  // Looks the texts up afresh on each call, because a text that has risen is gone. The unit's own
  // flutterText object is left out, as are inactive children.
  auto texts = [&] {
    std::vector<eng::GameObject*> out;
    for (auto& ch : r->gameObject()->children())
      if (ch.get() != r->flutterText->gameObject() && ch->GetComponent<eng::TextMesh>() && ch->activeSelf() &&
          ch->GetComponent<eng::TextMesh>()->text == "看招")
        out.push_back(ch.get());
    return out;
  };
  ASSERT_EQ(texts().size(), 1u);
  float y0 = texts()[0]->transform().localPosition.y;
  eng::App::Step(190);  // 0.95 s
  EXPECT_FLOAT_EQ(texts()[0]->transform().localPosition.y, y0);
  // The steps add up: 190 + 60 = 250 steps, a quarter of a second into the rise.
  eng::App::Step(60);  // 1.25 s
  ASSERT_EQ(texts().size(), 1u);
  EXPECT_GT(texts()[0]->transform().localPosition.y, y0 + 0.3f);
  eng::App::Step(40);  // 1.45 s: risen by 1 and gone
  EXPECT_TRUE(texts().empty());
}

}  // namespace
}  // namespace unittest
