// The engine's side of the first-frame benchmark: opens the game window through the desktop
// driver, builds a menu screen (background, logo, three buttons with their sprites and a
// title label from the resource store), runs one frame and presents it, then writes one
// byte to standard output and ends.
#include <unistd.h>

#include "platform/desktop/desktop_driver.h"
#include "platform/os/console_log.h"
#include "platform/platform.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "platform/ui/sprite_image.h"
#include "platform/ui/ui_input.h"

namespace {

void buildMenu(engine::Scene& scene) {
    engine::SceneObject& menu = scene.createObject("MainMenu");
    auto& background = menu.addComponent<engine::SpriteImage>();
    background.setSprite("bg/menu");
    background.size = {720, 1280};
    engine::SceneObject& logo = scene.createObject("Logo", &menu);
    logo.transform().setLocalPosition({0, 330, 0});
    auto& logoImage = logo.addComponent<engine::SpriteImage>();
    logoImage.setSprite("ui/logo");
    logoImage.makePixelPerfect();
    const char* buttons[] = {"ui/button_play", "ui/button_more_games", "ui/button_rate"};
    float y = -60;
    for (const char* sprite : buttons) {
        engine::SceneObject& object = scene.createObject(sprite, &menu);
        object.transform().setLocalPosition({0, y, 0});
        auto& image = object.addComponent<engine::SpriteImage>();
        image.setSprite(sprite);
        image.makePixelPerfect();
        auto& button = object.addComponent<engine::Button>();
        button.size = image.size;
        button.normalSprite = sprite;
        y -= 190;
    }
    auto& title = scene.createObject("Title", &menu).addComponent<engine::Label>();
    title.setText("Build your lunchbox!");
    title.size = {640, 80};
    title.fontSize = 44;
    title.object().transform().setLocalPosition({0, 120, 0});
}

}  // namespace

int main() {
    engine::ConsoleLog log;
    std::string error;
    auto driver = engine::DesktopDriver::open({}, &log, &error);
    if (!driver) {
        return 1;
    }
    engine::Platform platform;
    platform.log = &log;
    driver->fill(platform);
    engine::Scene scene(platform);
    engine::UiInput input;
    input.install(scene);
    scene.build(buildMenu);
    scene.step(driver->pollInput());
    driver->render(scene);
    const char presented = '!';
    return write(STDOUT_FILENO, &presented, 1) == 1 ? 0 : 1;
}
