#pragma once
// The office run builds a few tables and texts of a megabyte or more. On small pages each
// such buffer costs hundreds of page faults, a few microseconds each on a virtual
// machine; on large pages it costs one or two.

// Lets the heap's large buffers come from large pages where the system allows it for
// memory that asks (transparent huge pages set to "madvise" or "always"), and keeps freed
// buffers for the next ones instead of handing them back. Call it first thing in main,
// before anything large is allocated. Where the allocator or the system does not take
// part, nothing changes.
void PutTheHeapOnLargePages();
