// SPDX-License-Identifier: MIT
// The groups of figure images, each adding its jobs to the list.
#pragma once

#include "tools/assetgen/art/figures/JobList.h"

namespace assetgen::figures {

void addGirlFaceJobs(
    JobList& jobs);  ///< close-up skin, eyes, lids, brows, lashes; the figure's body and face parts
void addMakeupJobs(JobList& jobs);  ///< makeup styles per colour and their icons
void addSpaJobs(JobList& jobs);     ///< towel, pads, dirt, acne, stray hairs, foam, creams, masks
void addHairJobs(JobList& jobs);    ///< the 36 hair styles, close-up and figure, with icons
void addHairFrontJobs(
    JobList& jobs);  ///< the strands over the ears, figure and close-up, of the styles that cover them
void addJewelleryJobs(JobList& jobs);    ///< earrings and necklaces, close-up and figure, bracelets
void addGirlItemJobs(JobList& jobs);     ///< dresses, backs, shoes, headwear, bags
void addManJobs(JobList& jobs);          ///< the men and their clothes
void addSceneFigureJobs(JobList& jobs);  ///< the home girls and the revolver's men
void addNailJobs(JobList& jobs);         ///< the nail station's hands, nails and decorations

}  // namespace assetgen::figures
