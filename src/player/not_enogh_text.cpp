#include "player/not_enogh_text.h"

#include "core/pool.h"
#include "engine/core/debug.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/core/time.h"

namespace Torvane {

namespace {

// Widgets are placed by their anchored position; plain objects by their local position.
void MoveUp(Engine::Transform& transform, float distance) {
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(&transform)) {
        rect->anchoredPosition.y += distance;
        return;
    }
    transform.SetLocalPosition(transform.localPosition() + Engine::Vector3::up() * distance);
}

}  // namespace

void NotEnoghText::Init(std::string_view message, Engine::Transform& parent, float duration) {
    if (text)
        text->SetText(message);
    else
        Engine::Debug::LogError("NotEnoghText '{}': text is not set; \"{}\" is not shown", name(), message);
    transform().SetParent(&parent, false);
    transform().SetLocalPosition(Engine::Vector3::zero());
    if (auto* rect = dynamic_cast<Engine::RectTransform*>(&transform())) rect->anchoredPosition = {};
    gameObject().SetActive(true);
    SetAlpha(1.0f);
    // A custom message shown again must not be cut short by the fade of its last showing.
    StopAllCoroutines();
    StartCoroutine(FadeOut(duration));
}

void NotEnoghText::Update() { MoveUp(transform(), speed * Engine::Time::deltaTime()); }

Engine::Routine NotEnoghText::FadeOut(float duration) {
    co_await Engine::WaitForSeconds(duration);
    float alpha = 1.0f;
    while (alpha > 0.0f) {
        SetAlpha(alpha);
        alpha -= fadeOutSpeed * Engine::Time::deltaTime();
        co_await Engine::NextFrame();
    }
    if (!custom) Core::Pool::I().Put(this);
    gameObject().SetActive(false);
}

void NotEnoghText::SetAlpha(float alpha) {
    if (text) text->color.a = alpha;
}

}  // namespace Torvane
