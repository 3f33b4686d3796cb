// Stand-in for the Windows SDK's poppack.h: ends the packing a pshpackN.h started.
#pragma pack(pop)
