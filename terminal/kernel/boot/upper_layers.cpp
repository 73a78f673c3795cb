// The hand-over of the upper layers' entries to the kernel's tasks.
#include "terminal/kernel/boot/upper_layers.h"

namespace {

KernelUpperLayers upperLayers;

}  // namespace

void Kernel_SetUpperLayers(const KernelUpperLayers& layers)
{
    upperLayers = layers;
}

const KernelUpperLayers& Kernel_UpperLayers()
{
    return upperLayers;
}
