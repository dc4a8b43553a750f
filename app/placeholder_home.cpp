/*
 * Builds a still scene from one root layer holding a backdrop, a title, four names and a note.
 * Positions and sizes come from the `__G__` canvas values and selection helpers, so
 * setupEnvironment must have run before create is called.
 */
#include "app/placeholder_home.h"

#include "engine/Label.h"
#include "engine/LayerColor.h"
#include "env/common.h"
#include "toolkit/Layer.h"

namespace placeholder_home {

namespace {

constexpr const char* kTitle = "Beauty Salon";
constexpr const char* kGirlNames[4] = {"Lily", "Emma", "Zoe", "Mia"};

}  // namespace

engine::ScenePtr create() {
    auto scene = engine::Scene::create();
    // The root layer takes the platform's touches and, on Android, the back key.
    LayerPtr root = Layer::create();
    root->setName("placeholder home");
    // Everything else hangs under the root, because code that looks up the root layer expects the
    // scene to have exactly one child.
    scene->addChild(root);
    root->enableTouchDispatching(true);
    root->enableKeypadHandling(true);

    // A soft pink backdrop over the whole visible area.
    root->addChild(
        engine::LayerColor::create({255, 228, 238, 255}, __G__visibleSize.width, __G__visibleSize.height),
        -1);

    const float cx = __G__canvasCenter.x;
    // y grows upwards, so the canvas's upper edge is its origin plus its height.
    const float top = __G__canvasOrigin.y + __G__canvasSize.height;

    auto title = engine::Label::create(kTitle, "DejaVu Sans Bold", __G__iOSValue2(72.0f, 80.0f));
    title->setColor({230, 70, 150});
    title->setPosition(cx, top - __G__iOSValue(200.0f, 260.0f, 220.0f));
    root->addChild(title, 10);

    const float first = __G__canvasCenter.y + __G__iOSValue2(60.0f, 80.0f);
    const float step = __G__iOSValue(90.0f, 110.0f, 100.0f);
    // Rows run downwards: with first 60 above the centre and step 90, they sit at +60, -30, -120
    // and -210.
    for (int i = 0; i < 4; ++i) {
        auto name = engine::Label::create(kGirlNames[i], "DejaVu Sans", __G__iOSValue2(48.0f, 54.0f));
        name->setColor({120, 60, 160});
        name->setPosition(cx, first - step * static_cast<float>(i));
        root->addChild(name, 11, i + 1);
    }

    auto note = engine::Label::create("home screen coming soon", "DejaVu Sans", 26.0f);
    note->setColor({150, 120, 150});
    note->setPosition(cx, __G__canvasOrigin.y + __G__iOSValue2(170.0f, 160.0f));
    root->addChild(note, 12);
    return scene;
}

}  // namespace placeholder_home
