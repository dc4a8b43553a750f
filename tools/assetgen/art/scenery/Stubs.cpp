/*
 * Defines five job-adding functions with empty bodies, so each leaves its list unchanged.
 */
#include "tools/assetgen/art/scenery/Jobs.h"
namespace assetgen::scenery {
void addMakeupToolJobs(JobList&) {}
void addPopupJobs(JobList&) {}
void addHomeJobs(JobList&) {}
void addMapJobs(JobList&) {}
void addCharacterJobs(JobList&) {}
}
