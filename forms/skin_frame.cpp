/*
 * Loads the four frame pictures into image controls, adds them to a form and places them along its
 * edges.
 */
#include "forms/skin_frame.h"

#include "res/resource_ids.h"
#include "ui/png_resource.h"

namespace {

void LoadFrameImage(CZuImage* image, HINSTANCE instance, UINT id) {
    image->m_bAlpha = LoadPngResource(instance, &image->m_image, id);
}

}  // namespace

void CSkinFrame::AddTo(CZuForm* form, HINSTANCE instance) {
    LoadFrameImage(&m_title, instance, IDB_SOCIAL_TITLE);
    LoadFrameImage(&m_left, instance, IDB_SOCIAL_SIDE);
    LoadFrameImage(&m_right, instance, IDB_SOCIAL_SIDE);
    LoadFrameImage(&m_bottom, instance, IDB_SOCIAL_BOTTOM);
    for (CZuImage* image : {&m_title, &m_left, &m_right, &m_bottom}) form->AddControl(image);
}

LONG CSkinFrame::TitleHeight() const {
    const LONG drawn = m_title.GetImageHeight();
    // Zero or less falls back to the fixed 27 pixels.
    return drawn > 0 ? drawn : kTitleHeight;
}

void CSkinFrame::Layout(LONG width, LONG height) {
    const RECT title{0, 0, width, TitleHeight()};
    // The sides start at the fixed 27 pixels, not at TitleHeight(), so a taller title picture
    // overlaps them.
    const RECT left{0, kTitleHeight, kBorder, height};
    const RECT right{width - kBorder, kTitleHeight, width, height};
    // The bottom strip spans the full width across the lower ends of both sides.
    const RECT bottom{0, height - kBottomBorder, width, height};
    m_title.SetRect(&title);
    m_left.SetRect(&left);
    m_right.SetRect(&right);
    m_bottom.SetRect(&bottom);
}
