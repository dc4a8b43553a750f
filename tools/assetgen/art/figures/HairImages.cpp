// Hair: the close-up image of the makeup station, the figure's image and the
// sidebar icon of every style, all from one drawing.
#include "tools/assetgen/art/figures/GirlModel.h"
#include "tools/assetgen/art/figures/Hair.h"
#include "tools/assetgen/art/figures/Palette.h"
#include "tools/assetgen/art/figures/Sections.h"

namespace assetgen::figures {

namespace L = layout;

void addHairJobs(JobList& jobs) {
    for (int n = 1; n <= hair::kCount; ++n) {
        const std::string closeUp = name("makeup/hair/%d.png", n), onFigure = name("dress/hair/%d.png", n),
                          icon = name("makeup/icons/hair/%d.png", n);
        jobs.add({closeUp, icon}, [&jobs, n, closeUp, icon] {
            Picture p = picture(L::kHairCloseUp);
            hair::draw(p.cr(), n);
            jobs.save(p, closeUp);
            // The icon shows the style on a plain head.
            Picture head(40, 230, 688, 900);
            const GirlLook& g = girls()[0];
            girl::drawHeadSkin(head.cr(), g, true, false);
            girl::drawEyeWhites(head.cr());
            girl::drawPupils(head.cr(), 1);
            girl::drawLashes(head.cr(), 1, palette::lash(1));
            girl::drawBrows(head.cr(), 1, palette::brow(3));
            // The hair just drawn, laid over the head (both pictures are in the close-up space).
            cairo_t* cr = head.cr();
            cairo_save(cr);
            cairo_translate(cr, L::kHairCloseUp.x, L::kHairCloseUp.y + L::kHairCloseUp.h);
            cairo_scale(cr, 1, -1);
            cairo_set_source_surface(cr, p.surface(), 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
            writeIcon(jobs, head.surface(), icon, hair::style(n).colour);
        });
        jobs.add({onFigure}, [&jobs, n, onFigure] {
            Picture p = picture(L::kGirlHair);
            girl::toFigure(p.cr());
            hair::draw(p.cr(), n);
            jobs.save(p, onFigure);
        });
    }
}

}  // namespace assetgen::figures
