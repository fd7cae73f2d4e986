/*
 * Places a widget's rectangle on the design screen for hit testing and drawing. The queries work
 * out the transform afresh through screenTransform, while rectangleCommand uses the one the walk
 * has already put in the UiNode.
 */
#include "platform/ui/widget.h"

#include <cmath>

#include "platform/scene/scene_object.h"
#include "platform/ui/ui_walk.h"

namespace engine {

// The pivot is the local origin: size (100, 40) with pivot (0.5, 0) spans x -50 to 50 and y 0 to
// 40.
Rect Widget::localRect() const {
    const float x = -pivot.x * size.x;
    const float y = -pivot.y * size.y;
    return {x, y, x + size.x, y + size.y};
}

Rect Widget::screenRect() const {
    return localRect().transformed(screenTransform(object()));
}

// The point is taken back into the object's space, so a turned widget is tested by its real
// outline and not by its bounding box.
bool Widget::containsScreenPoint(Vec2 point) const {
    const Vec3 local = screenTransform(object()).inverse().apply({point.x, point.y, 0});
    return localRect().contains({local.x, local.y});
}

void Widget::draw(const UiNode&, DrawList&) const {}

DrawCommand Widget::rectangleCommand(const UiNode& node, const Rect& rect) const {
    const Affine& m = node.screen;
    DrawCommand command;
    const Vec3 centre = m.apply({rect.centre().x, rect.centre().y, 0});
    command.centre = {centre.x, centre.y};
    // The lengths of the matrix's first two columns are the scales along the object's x and y
    // axes, whatever its turn.
    const float scaleX = std::hypot(m.m[0][0], m.m[1][0]);
    const float scaleY = std::hypot(m.m[0][1], m.m[1][1]);
    command.size = {rect.width() * scaleX, rect.height() * scaleY};
    command.angle = std::atan2(m.m[1][0], m.m[0][0]) * 57.2957795f;
    // A mirrored transform (negative determinant) shows the picture flipped.
    command.flipX = m.m[0][0] * m.m[1][1] - m.m[0][1] * m.m[1][0] < 0;
    // The node's alpha already contains this widget's own alpha, so only the colour's alpha is
    // multiplied in.
    command.color = color.withAlpha(color.a * node.alpha);
    command.clip = node.clip;
    return command;
}

}  // namespace engine
