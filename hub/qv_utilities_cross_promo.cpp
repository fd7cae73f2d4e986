// The hub's cross promotion: the promoted game's banner picture or video, fetched from the
// maker's server (videos cached in the data directory), placed on the hub's canvases, shown
// and hidden as screens come and go, and its store page opened on a tap.
#include <fmt/format.h>

#include "hub/qv_utilities.h"
#include "platform/media/image.h"
#include "platform/media/texture_decoding.h"
#include "platform/net/http_client.h"
#include "platform/os/console_log.h"
#include "platform/os/log_quoting.h"
#include "platform/playback/video_player.h"
#include "platform/scene/scene.h"
#include "platform/storage/data_files.h"
#include "platform/ui/design_screen.h"
#include "platform/ui/label.h"
#include "platform/ui/raw_image.h"
#include "services/qv.h"

namespace tiffinora {

namespace {

constexpr double kBannerDelaySeconds = 4;
constexpr double kBannerCanvasRetrySeconds = 2;
constexpr std::string_view kBannerCanvasName = "QVCrossPromoBannerCanvas";
constexpr std::string_view kNameLabel = "Text_Label_Name";
// A promotion picture is drawn within the design screen; twice its width and twice its
// height leave room for sharp art, and a picture wider or taller is refused from its header
// before it is decoded (a long thin one would be squeezed into its slot).
constexpr engine::ImageSize kPromotionPictureMaxSize{2 * engine::kDesignScreen.width,
                                                     2 * engine::kDesignScreen.height};

// The reason a picture of that size is not taken, empty when it is.
std::string pictureSizeRefusal(std::string_view bytes) {
    std::string error;
    const std::optional<engine::ImageSize> size = engine::readImageSizeFromBytes(bytes, &error);
    if (size &&
        (size->width > kPromotionPictureMaxSize.width || size->height > kPromotionPictureMaxSize.height)) {
        return fmt::format("a picture of {} x {} pixels is refused (at most {} x {})", size->width,
                           size->height, kPromotionPictureMaxSize.width, kPromotionPictureMaxSize.height);
    }
    return {};
}

void setNameLabel(const engine::SceneObject* parent, const std::string& name) {
    const engine::SceneObject* labelObject = parent != nullptr ? parent->findChild(kNameLabel) : nullptr;
    if (engine::Label* label =
            labelObject != nullptr ? labelObject->getComponent<engine::Label>() : nullptr) {
        label->setText(name);
    }
}

}  // namespace

void QVUtilities::FetchImages(CrossPromoAdType placement, bool isConsistent) {
    if (!Games) {
        return;
    }
    for (std::size_t position = 0; position < Games->size(); ++position) {
        startRoutine(
            FetchSingleImage(Param((*Games)[position], static_cast<int>(position), placement, isConsistent)));
    }
}

engine::Routine QVUtilities::FetchSingleImage(Param p) {
    const bool video = fetchedGameCrossPromoAdType == CrossPromoAdType::Video;
    // The name comes from the server and becomes a file path and part of an address: only a
    // plain file name passes.
    const std::string& fileName = video ? p.game.videoName : p.game.ImageURL;
    if (!engine::DataFiles::isPlainFileName(fileName)) {
        enginePlatform().log->warning(
            fmt::format("QVUtilities: refused the promotion file name {}", engine::quotedForLog(fileName)));
        co_return;
    }
    engine::DataFiles& files = *enginePlatform().files;
    if (video && files.exists(fileName)) {
        SetVideoOnCanvas(p.game, p.isConsistent);
        co_return;
    }
    const std::string url =
        baseUrl + (video ? "ADN/PromoVideos/" : "ADN/PromoImages/") + engine::percentEncode(fileName);
    const engine::HttpRequestHandle request =
        enginePlatform().http->get(url, video ? engine::kVideoMaxBytes : engine::kPictureMaxBytes);
    // Named, not written into the co_await: see wait::until.
    const auto answered = [request] { return request->done(); };
    co_await engine::wait::until(answered);
    const engine::HttpResponse& response = request->response();
    // Only a successful, non-empty download is used, so a failure never stands in the cache.
    if (!response.ok) {
        enginePlatform().log->warning(
            fmt::format("QVUtilities: download of {} failed: {}", url, response.error));
        co_return;
    }

    if (video) {
        if (!files.writeAllBytes(fileName, response.body)) {
            enginePlatform().log->warning(fmt::format(
                "QVUtilities: the promotion video {} could not be cached", engine::quotedForLog(fileName)));
            co_return;
        }
        SetVideoOnCanvas(p.game, p.isConsistent);
        co_return;
    }

    std::string error = pictureSizeRefusal(response.body);
    engine::TextureHandle picture =
        error.empty()
            ? engine::decodeTexture(
                  response.body, fileName,
                  std::int64_t{kPromotionPictureMaxSize.width} * kPromotionPictureMaxSize.height, &error)
            : nullptr;
    if (!picture) {
        enginePlatform().log->warning(fmt::format("QVUtilities: the promotion picture {} does not decode: {}",
                                                  engine::quotedForLog(fileName), error));
        co_return;
    }
    p.game.Image = picture;
    if (Games && p.index >= 0 && static_cast<std::size_t>(p.index) < Games->size()) {
        (*Games)[static_cast<std::size_t>(p.index)].Image = picture;
    }
    crossPromoImage = picture;
    co_await engine::wait::seconds(kBannerDelaySeconds);
    startRoutine(SetBannerOnCanvas(p.game, p.crossPromoAdType, p.isConsistent));
}

engine::Routine QVUtilities::SetBannerOnCanvas(CrossPromoGame /*game*/, CrossPromoAdType placement,
                                               bool isConsistent) {
    while (!bannerCanvas) {
        co_await engine::wait::seconds(kBannerCanvasRetrySeconds);
        bannerCanvas = scene().find(kBannerCanvasName);
    }
    engine::SceneObject& canvas = *bannerCanvas;
    if (!isConsistent) {
        canvas.setActive(false);
    }
    if (engine::SceneObject* slot = canvas.findChild(crossPromoAdTypeName(placement))) {
        slot->setActive(true);
        if (engine::RawImage* image = slot->getComponent<engine::RawImage>()) {
            image->texture = crossPromoImage;
        }
    }
}

void QVUtilities::SetVideoOnCanvas(const CrossPromoGame& game, bool isConsistent) {
    engine::SceneObject* holder = crossPromoVideoHolder.get();
    if (holder == nullptr) {
        return;
    }
    engine::VideoPlayer* player = crossPromoVideoPlayer.get();
    if (player != nullptr) {
        player->source = enginePlatform().files->pathOf(game.videoName).string();
    }
    setNameLabel(holder, game.Name);
    if (isConsistent) {
        ShowCrossPromo();
    }
    for (const auto& entry : customVideoCrossPromoObjects) {
        engine::SceneObject* custom = entry.get();
        if (custom == nullptr) {
            continue;
        }
        if (player != nullptr) {
            player->play();
        }
        setNameLabel(custom->child(0), game.Name);
        custom->setActive(true);
    }
}

void QVUtilities::ShowCrossPromo() {
    if (fetchedGameCrossPromoAdType == CrossPromoAdType::Video) {
        if (engine::SceneObject* holder = crossPromoVideoHolder.get()) {
            holder->setActive(true);
            if (engine::VideoPlayer* player = crossPromoVideoPlayer.get()) {
                player->play();
            }
        }
        return;
    }
    if (engine::SceneObject* canvas = bannerCanvas.get()) {
        enginePlatform().log->info("setting banner canvas on");
        canvas->setActive(true);
    }
}

void QVUtilities::HideCrossPromo() {
    if (local_isConsistent) {
        return;  // a consistent promotion stays in view
    }
    if (fetchedGameCrossPromoAdType == CrossPromoAdType::Video) {
        // The player goes on and the custom video objects stay as they are.
        if (engine::SceneObject* holder = crossPromoVideoHolder.get()) {
            holder->setActive(false);
        }
        return;
    }
    if (engine::SceneObject* canvas = bannerCanvas.get()) {
        canvas->setActive(false);
    }
}

void QVUtilities::ItemClicked() {
    if (!Games || Games->empty()) {
        return;  // nothing promoted: nothing to open
    }
    const std::string& bundle = Games->front().Bundle;
    if (!isPackageIdentifier(bundle)) {
        enginePlatform().log->warning(fmt::format("QVUtilities: refused the promoted package identifier {}",
                                                  engine::quotedForLog(bundle)));
        return;
    }
    OpenExternalLink(storePageAddress(androidTarget, bundle));
}

}  // namespace tiffinora
