/*
 * Clears the frame and draws the pitch as plain two-pixel lines, each measure a fraction of the
 * frame's width or height. It sets the viewport, matrices and switches it depends on and does not
 * restore them, so what is drawn next must set its own.
 */
#include "sandbox/frames/pitch_backdrop.h"

#include <cmath>
#include <numbers>

#include <GL/gl.h>

namespace sandbox::frames {
namespace {

void Box(float left, float top, float right, float bottom) {
    glBegin(GL_LINE_LOOP);
    glVertex2f(left, top);
    glVertex2f(right, top);
    glVertex2f(right, bottom);
    glVertex2f(left, bottom);
    glEnd();
}

}  // namespace

void DrawPitchBackdrop(int width, int height) {
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);

    glViewport(0, 0, width, height);
    // glClear obeys the scissor box, so one left enabled would keep parts of the previous frame.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0.055f, 0.070f, 0.085f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Bottom is the height and top is 0, so y grows downwards as in GUI coordinates.
    glOrtho(0.0, static_cast<double>(width), static_cast<double>(height), 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glDisable(GL_LINE_SMOOTH);
    glLineWidth(2.0f);
    glColor3f(0.13f, 0.19f, 0.16f);

    // At 1280x720 the outline runs from 76.8 to 1203.2 across and from 72 to 648 down.
    const float margin = 0.06f * w;
    const float left = margin;
    const float right = w - margin;
    const float top = 0.10f * h;
    const float bottom = 0.90f * h;
    const float midY = 0.5f * h;
    const float boxHalf = 0.14f * h;
    const float boxDepth = 0.07f * w;

    Box(left, top, right, bottom);
    glBegin(GL_LINES);
    glVertex2f(0.5f * w, top);
    glVertex2f(0.5f * w, bottom);
    glEnd();
    Box(left, midY - boxHalf, left + boxDepth, midY + boxHalf);
    Box(right - boxDepth, midY - boxHalf, right, midY + boxHalf);

    constexpr int kSegments = 96;
    const float radius = 0.12f * h;
    glBegin(GL_LINE_LOOP);
    // Stops one step short of the full turn, because the line loop joins the last point to the
    // first.
    for (int i = 0; i < kSegments; ++i) {
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / kSegments;
        glVertex2f(0.5f * w + radius * std::cos(angle), midY + radius * std::sin(angle));
    }
    glEnd();
}

}  // namespace sandbox::frames
