/*
 * Plays a clip on unscaled time and renders its current picture into a texture. SetClip resets the
 * state and starts Prepare; a later Update marks the clip prepared, runs the handlers and from
 * then on moves the time while playing. Drawing is separate: one PreRender hook walks the
 * registered players and lets each prepared, active one refresh its texture from the current time.
 */
#include "engine/video/VideoPlayer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <set>

#include "engine/audio/Audio.h"
#include "engine/core/App.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Font.h"
#include "engine/render/RenderThread.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace eng {

namespace {
// Non-owning pointers: the constructor adds a player and the destructor takes it out.
std::set<VideoPlayer*>& Players() {
  static std::set<VideoPlayer*> s;
  return s;
}
void EnsureHook() {
  static bool hooked = false;
  if (hooked) return;
  hooked = true;
  App::AddHook(Phase::PreRender, [] {
    if (!Renderer::Ready()) return;
    // The loop runs over a copy so that the set may change meanwhile; the count check keeps a
    // player destroyed on the way from being dereferenced.
    auto players = Players();
    for (auto* p : players)
      if (Players().count(p) && p->isActiveAndEnabled() && p->isPrepared()) p->RenderFrameTexture();
  });
}
}  // namespace

VideoPlayer::VideoPlayer() {
  Players().insert(this);
  EnsureHook();
}
VideoPlayer::~VideoPlayer() { Players().erase(this); }

void VideoPlayer::SetClip(std::shared_ptr<const VideoClip> c) {
  clip_ = std::move(c);
  // The flags must be cleared before Prepare, which returns at once when either prepared_ or
  // preparing_ is set.
  prepared_ = preparing_ = playing_ = soundStarted_ = false;
  time_ = 0;
  renderedAt_ = -1;
  frame_.reset();
  sprite_.reset();
  if (clip_) Prepare();
}

bool VideoPlayer::SetClip(const std::string& path) {
  auto c = VideoClip::Load(path);
  // A failed load is passed on as well, so the previous clip is dropped and the player is left
  // empty.
  SetClip(c);
  return c != nullptr;
}

void VideoPlayer::Prepare() {
  if (!clip_ || prepared_ || preparing_) return;
  preparing_ = true;
  // The texture is a mutable member of the shot, so players sharing a clip also share its loaded
  // images.
  for (auto& s : clip_->shots)
    if (!s.texture) s.texture = Assets::LoadTexture(s.image, clip_->width, clip_->height);
  if (Renderer::Ready()) {
    DirectRendering direct;
    SDL_Texture* t = SDL_CreateTexture(Renderer::sdl(), SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET,
                                       clip_->width, clip_->height);
    if (t) {
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      frame_ = std::make_shared<Texture>();
      frame_->tex = t;
      frame_->width = clip_->width;
      frame_->height = clip_->height;
      frame_->path = "video:" + clip_->name;
      sprite_ = Sprite::Create(frame_, {0, 0, (float)clip_->width, (float)clip_->height}, {0.5f, 0.5f}, 100,
                               clip_->name);
    } else {
      Log::Warn(std::string("video ") + clip_->name + ": no frame texture: " + SDL_GetError());
    }
  }
}

void VideoPlayer::Play() {
  if (!clip_) {
    Log::Warn("video player " + gameObject()->name + ": play without a clip");
    return;
  }
  Prepare();
  // A finished clip starts over; without this the next Update would reach the end again at once.
  if (time_ >= clip_->length && !isLooping) time_ = 0;
  playing_ = true;
}

// Time and soundStarted_ stay as they are, so Play resumes here without starting the sound a
// second time.
void VideoPlayer::Pause() { playing_ = false; }

void VideoPlayer::Stop() {
  playing_ = false;
  soundStarted_ = false;
  time_ = 0;
}

void VideoPlayer::setTime(double t) {
  time_ = std::clamp(t, 0.0, length());
  soundStarted_ = true;  // the sound is not cut in mid-way
}

std::string VideoPlayer::CurrentSubtitle() const { return clip_ ? clip_->SubtitleAt((float)time_) : ""; }

void VideoPlayer::Fire(std::vector<std::pair<int, Handler>>& list) {
  // Handlers may add or remove handlers while the copy is walked; changes count from the next
  // round. The rest are skipped once the player is destroyed.
  auto copy = list;
  for (auto& [id, h] : copy) {
    if (IsDestroyed()) return;
    h(*this);
  }
}

void VideoPlayer::Update() {
  if (preparing_ && !prepared_) {
    // The state is set before the handlers run, so one that calls Play gets its first time step in
    // this same Update.
    prepared_ = true;
    preparing_ = false;
    if (auto* img = targetImage.get(); img && sprite_) img->sprite = sprite_;
    Fire(onPrepared_);
  }
  // Checked after the handlers, since one of them may have set another clip, which clears
  // prepared_.
  if (!playing_ || !clip_ || !prepared_) return;
  if (!soundStarted_ && time_ < 0.05 && !clip_->sound.empty()) {
    // Set before loading, so a sound that fails to load is not tried again every frame.
    soundStarted_ = true;
    if (auto s = Audio::LoadClip(clip_->sound)) Audio::PlayEffect(s, 1);
  }
  time_ += Time::unscaledDeltaTime() * playbackSpeed;
  double len = clip_->length;
  if (time_ >= len) {
    if (isLooping) {
      // Keeps the overshoot: with length 12, 11.99 plus a step of 0.03 goes on at 0.02.
      time_ = std::fmod(time_, len);
      soundStarted_ = false;
    } else {
      time_ = len;
      playing_ = false;
    }
    Fire(onEnd_);
  }
}

void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::RenderFrameTexture() {
  if (!frame_ || !frame_->tex || !clip_) return;
  // A paused player keeps its picture without redrawing; SetClip resets renderedAt_ to -1 to force
  // the first frame.
  if (renderedAt_ == time_) return;
  renderedAt_ = time_;
  DirectRendering direct;
  SDL_Renderer* r = Renderer::sdl();
  SDL_Texture* old = SDL_GetRenderTarget(r);
  if (SDL_SetRenderTarget(r, frame_->tex) != 0) return;
  const Color& bg = clip_->background;
  SDL_SetRenderDrawColor(r, bg.R8(), bg.G8(), bg.B8(), bg.A8());
  SDL_RenderClear(r);
  RenderContext ctx;
  ctx.sdl = r;
  ctx.screenSize = {(float)clip_->width, (float)clip_->height};
  float w = (float)clip_->width, h = (float)clip_->height;
  for (auto& f : clip_->ShotsAt((float)time_)) {
    Texture* tex = f.shot->texture.get();
    if (!tex) continue;
    // Cover the frame, keeping the image's proportions.
    float iw = tex->width ? (float)tex->width : w, ih = tex->height ? (float)tex->height : h;
    // The larger ratio covers the frame: a 1000 x 1000 image in 1280 x 720 gets max(1.28, 0.72) =
    // 1.28, so 1280 x 1280, with 280 pixels of height cut off.
    float scale = std::max(w / iw, h / ih) * f.zoom;
    float dw = iw * scale, dh = ih * scale;
    // Pan is a fraction of the frame: x = -0.1 moves the image 128 pixels left at width 1280.
    // Positive y moves it up, hence the minus.
    float cx = w * 0.5f + f.pan.x * w, cy = h * 0.5f - f.pan.y * h;
    Vec2 q[4] = {{cx - dw / 2, cy + dh / 2}, {cx + dw / 2, cy + dh / 2}, {cx + dw / 2, cy - dh / 2}, {cx - dw / 2, cy - dh / 2}};
    ctx.DrawQuad(tex, q, {0, 0, 1, 1}, {1, 1, 1, f.alpha});
  }
  std::string sub = CurrentSubtitle();
  if (!sub.empty() && Fonts::Available()) {
    TextStyle st;
    st.size = std::max(16, clip_->height / 13);
    st.maxWidth = w * 0.86f;
    st.align = TextAlign::UpperLeft;  // the block is centred as a whole below
    TextLayout lay = Fonts::Layout(sub, st);
    // At height 720 the text size is 55: the band ends 22 pixels above the bottom edge (88 - 66)
    // and leaves 33 above and below the text.
    Rect band{0, h - lay.size.y - st.size * 1.6f, w, lay.size.y + st.size * 1.2f};
    ctx.FillRect(band, {0, 0, 0, 0.55f});
    Rect box{w * 0.07f, band.y + st.size * 0.6f, w * 0.86f, lay.size.y};
    Fonts::DrawLayout(ctx, lay, sub, box, TextAlign::UpperCenter, Color::Rgb(250, 240, 215));
  }
  ctx.Flush();
  SDL_SetRenderTarget(r, old);
}

// sprite_ is created and reset together with frame_, so testing it also covers the texture Draw
// uses.
bool VideoPlayer::WantsDraw() const { return sprite_ && screenRect.w > 0 && screenRect.h > 0 && isActiveAndEnabled(); }
SortKey VideoPlayer::GetSortKey() const { return MakeSortKey(gameObject(), sortingLayerName, sortingOrder, seq_); }

void VideoPlayer::Draw(RenderContext& ctx) {
  const Rect& s = screenRect;
  Vec2 q[4] = {{s.x, s.yMax()}, {s.xMax(), s.yMax()}, {s.xMax(), s.y}, {s.x, s.y}};
  ctx.DrawQuad(frame_.get(), q, {0, 0, 1, 1}, Color::White());
}

int VideoPlayer::AddPreparedHandler(Handler h) {
  onPrepared_.push_back({nextId_, std::move(h)});
  // A late handler runs at once, because Update fires the list only when preparing ends. It stays
  // listed for the next clip.
  if (prepared_) {
    auto& hh = onPrepared_.back().second;
    hh(*this);
  }
  return nextId_++;
}
int VideoPlayer::AddEndReachedHandler(Handler h) {
  onEnd_.push_back({nextId_, std::move(h)});
  return nextId_++;
}
void VideoPlayer::RemoveHandler(int id) {
  // Both lists take ids from the same counter, so the caller need not say which kind it removes.
  std::erase_if(onPrepared_, [&](auto& p) { return p.first == id; });
  std::erase_if(onEnd_, [&](auto& p) { return p.first == id; });
}

}  // namespace eng
