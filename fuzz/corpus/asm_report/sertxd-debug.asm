1	sertxd
2	debug
