// Effects that alter every blit job of a frame before the compositor compares and draws them.
#include "media/compose/blit_job_effect.hpp"

BlitJobTweenAiEffect::BlitJobTweenAiEffect(unsigned char from, unsigned char to, unsigned duration)
    : from(from), to(to), duration(duration), current(from)
{
}

void BlitJobTweenAiEffect::operator()(BlitJob& job)
{
    if (!is_active()) return;
    job.ai = job.ai == 255 ? (unsigned char)current : (unsigned char)(job.ai * current / 256);
}

void BlitJobTweenAiEffect::tick(unsigned, unsigned dt)
{
    if (!is_active()) return;
    elapsed += dt;
    if (to >= from)
        current = from + unsigned(to - from) * elapsed / duration;
    else
        current = from - unsigned(from - to) * elapsed / duration;
}
